/*
 * Gives the display map its look in the settings: a rounded plate behind, and on it a tile for a
 * display with its name over its size. DisplayTopologyMap gets the settings layout, the selection
 * callback and the scheme, and this class adds the fixed height and the painting. The tile's face
 * is painted by the base from the tileFace values; only the text is placed here.
 */
#include "ui/settings/SettingsTopologyCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/ElidedLine.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double plateCornerRadius = 10;
constexpr DisplayTopologyMap::TileFace tileFace{.cornerRadius = 6,
                                                .active = {.dark = 0.30, .light = 0.22},
                                                .activeLineWidth = 1.5,
                                                .idle = {.dark = 0.10, .light = 0.08}};
constexpr double tilePadding = 4;
constexpr double tileTextSpacing = 2;

} // namespace

SettingsTopologyCanvas::SettingsTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay,
                                               ColorScheme scheme, QWidget* parent)
    : DisplayTopologyMap(DisplayTopology::settingsCanvas, std::move(onSelectDisplay), scheme, parent)
{
    // Only the height is fixed; the width is left to the surrounding layout.
    setFixedHeight(canvasHeight);
}

void SettingsTopologyCanvas::paintBackground(QPainter& painter) const
{
    const bool dark = colorScheme() == ColorScheme::dark;
    // The plate's colours are partly transparent, so what lies behind the canvas shows through in
    // both schemes.
    ContinuousCorners::fillOutlined(
        painter, QRectF(rect()), plateCornerRadius,
        dark ? QColor::fromRgbF(0.05f, 0.06f, 0.09f, 0.84f) : QColor::fromRgbF(0.86f, 0.89f, 0.94f, 0.75f),
        SystemColors::withOpacity(SystemColors::primary(colorScheme()), 0.1), 0.75);
}

void SettingsTopologyCanvas::paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const
{
    // The face comes first, since the text is painted over it.
    paintTileFace(painter, frame, isActive(display), tileFace);
    const ColorScheme scheme = colorScheme();
    const QColor primary = SystemColors::primary(scheme);

    // The name over the size, centred together inside the padding.
    const QRectF inside = frame.adjusted(tilePadding, tilePadding, -tilePadding, -tilePadding);
    // The fonts are made for the device being painted on, and the metrics below come from the same
    // fonts, so the measured heights match what is drawn.
    const QFont nameFont = DesignFonts::font(9.5, FontWeight::semibold, FontDesign::standard, *painter.device());
    const QFont sizeFont = DesignFonts::font(8.5, FontWeight::regular, FontDesign::monospaced, *painter.device());
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF sizeMetrics(sizeFont);
    // With line heights of 12 and 10 the block is 12 + 2 + 10 = 24 high. Around a centre at 30 it
    // starts at 18: the name takes 18 to 30 and the size 32 to 42.
    const double textHeight = nameMetrics.height() + tileTextSpacing + sizeMetrics.height();
    const double top = inside.center().y() - textHeight / 2;
    painter.save();
    // In a small tile the two lines can be taller or wider than the room inside the padding; the
    // clip keeps them off the tile's edge and its neighbours.
    painter.setClipRect(inside);
    ElidedLine::draw(painter, QString::fromStdString(display.name), nameFont, primary,
                     QRectF(inside.left(), top, inside.width(), nameMetrics.height()), Qt::AlignHCenter);
    painter.setFont(sizeFont);
    painter.setPen(SystemColors::secondary(scheme));
    painter.drawText(
        QRectF(inside.left(), top + nameMetrics.height() + tileTextSpacing, inside.width(), sizeMetrics.height()),
        Qt::AlignCenter, DisplayTopology::sizeText(display.frame));
    // Lifts the clip and resets the font and pen, which would otherwise stay on the painter for
    // whatever is drawn next.
    painter.restore();
}

} // namespace corvella
