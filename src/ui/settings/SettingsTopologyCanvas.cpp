#include "ui/settings/SettingsTopologyCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/ElidedLine.h"

namespace corvella {

namespace {

constexpr double plateCornerRadius = 10;
constexpr double tileCornerRadius = 6;
constexpr double tilePadding = 4;
constexpr double tileTextSpacing = 2;

} // namespace

SettingsTopologyCanvas::SettingsTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay,
                                               ColorScheme scheme, QWidget* parent)
    : DisplayTopologyMap(DisplayTopology::settingsCanvas, std::move(onSelectDisplay), scheme, parent)
{
    setFixedHeight(canvasHeight);
}

void SettingsTopologyCanvas::paintMap(QPainter& painter, const std::vector<QRectF>& tiles) const
{
    const bool dark = colorScheme() == ColorScheme::dark;
    const QRectF plate(rect());
    ContinuousCorners::fillOutlined(
        painter, plate, plateCornerRadius,
        dark ? QColor::fromRgbF(0.05f, 0.06f, 0.09f, 0.84f) : QColor::fromRgbF(0.86f, 0.89f, 0.94f, 0.75f),
        SystemColors::withOpacity(SystemColors::primary(colorScheme()), 0.1), 0.75);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        paintTile(painter, tiles[index], displays()[index]);
    }
}

void SettingsTopologyCanvas::paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const
{
    const ColorScheme scheme = colorScheme();
    const bool dark = scheme == ColorScheme::dark;
    const bool active = isActive(display);
    const QColor brand = CorvellaPalette::brand().base;
    const QColor primary = SystemColors::primary(scheme);
    if (active) {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(brand, dark ? 0.30 : 0.22), brand, 1.5);
    } else {
        ContinuousCorners::fillOutlined(painter, frame, tileCornerRadius,
                                        SystemColors::withOpacity(primary, dark ? 0.10 : 0.08),
                                        SystemColors::withOpacity(primary, 0.24), 0.75);
    }

    // The name over the size, centred together inside the padding.
    const QRectF inside = frame.adjusted(tilePadding, tilePadding, -tilePadding, -tilePadding);
    const QFont nameFont = DesignFonts::font(9.5, FontWeight::semibold, FontDesign::standard, *painter.device());
    const QFont sizeFont = DesignFonts::font(8.5, FontWeight::regular, FontDesign::monospaced, *painter.device());
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF sizeMetrics(sizeFont);
    const double textHeight = nameMetrics.height() + tileTextSpacing + sizeMetrics.height();
    const double top = inside.center().y() - textHeight / 2;
    painter.save();
    painter.setClipRect(inside);
    ElidedLine::draw(painter, QString::fromStdString(display.name), nameFont, primary,
                     QRectF(inside.left(), top, inside.width(), nameMetrics.height()), Qt::AlignHCenter);
    painter.setFont(sizeFont);
    painter.setPen(SystemColors::secondary(scheme));
    painter.drawText(
        QRectF(inside.left(), top + nameMetrics.height() + tileTextSpacing, inside.width(), sizeMetrics.height()),
        Qt::AlignCenter, DisplayTopology::sizeText(display.frame));
    painter.restore();
}

} // namespace corvella
