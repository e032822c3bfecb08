/*
 * Paints a toast: an accent-tinted tile on the left and two lines of text beside it, over a
 * rounded backdrop. The static paint resolves the accent once, lays out the tile and the text
 * column from the frame, and hands each area to a helper. Background, tile and text are painted in
 * that order under one rounded clip, and the outline follows without it. The helpers change the
 * font and pen freely, because paint saves and restores the painter's state around them.
 * paintEvent supplies the stored message and scheme.
 */
#include "ui/design/SpatialHUDView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/LayoutSchematicGlyph.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double horizontalPadding = 11;
constexpr double spacing = 11;
constexpr double tileSide = 34;
constexpr double lineSpacing = 2;

bool isDark(ColorScheme scheme) { return scheme == ColorScheme::dark; }

void paintBackground(QPainter& painter, const QRectF& frame, const QColor& accent, ColorScheme scheme)
{
    CorvellaPopoverBackdrop::paint(painter, frame, scheme);
    // The light scheme keeps the bare backdrop; the glow is for the dark one only.
    if (!isDark(scheme)) {
        return;
    }
    // A soft accent glow behind the icon.
    const QPointF leadingMiddle(frame.left(), frame.center().y());
    // Centre and focal point coincide, so the glow is even in all directions: full strength within
    // 4 units of the left edge's middle, half of it (0.08) at 77, and nothing from 150 outwards.
    QRadialGradient glow(leadingMiddle, 150, leadingMiddle, 4);
    glow.setColorAt(0, SystemColors::withOpacity(accent, 0.16));
    glow.setColorAt(1, SystemColors::withOpacity(accent, 0));
    painter.fillRect(frame, glow);
}

void paintIconTile(QPainter& painter, const QRectF& tile, const SpatialHUDMessage& message, const QColor& accent,
                   ColorScheme scheme)
{
    const QPainterPath shape = ContinuousCorners::roundedRect(tile, 8);
    painter.fillPath(shape, SystemColors::withOpacity(accent, isDark(scheme) ? 0.22 : 0.14));
    painter.strokePath(shape, QPen(SystemColors::withOpacity(accent, 0.48), 0.75));
    // A preset glyph takes precedence: when the message has one, its system symbol is ignored.
    // With neither, the grid symbol below stands in, so the tile is not left empty.
    if (message.presetGlyph) {
        LayoutSchematicGlyph::paint(painter, tile, *message.presetGlyph, true, scheme, 0.86);
        return;
    }
    SystemSymbols::draw(painter, message.systemSymbol.value_or("square.grid.3x2.fill"), tile, 14, accent);
}

void paintLine(QPainter& painter, const QFont& font, const QColor& color, const QRectF& line, const std::string& text)
{
    const QFontMetricsF metrics(font, painter.device());
    const QString shown = metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, line.width());
    painter.setFont(font);
    painter.setPen(color);
    // Drawing at a point places the text's baseline there, so the ascent is added to keep the
    // glyphs below the top of the line.
    painter.drawText(QPointF(line.left(), line.top() + metrics.ascent()), shown);
}

void paintTexts(QPainter& painter, const QRectF& column, const SpatialHUDMessage& message, ColorScheme scheme)
{
    const QPaintDevice& device = *painter.device();
    const QFont titleFont = DesignFonts::font(12.5, FontWeight::semibold, FontDesign::rounded, device);
    const QFont subtitleFont = DesignFonts::font(10.5, FontWeight::medium, FontDesign::standard, device);
    const double titleHeight = QFontMetricsF(titleFont, &device).height();
    const double subtitleHeight = QFontMetricsF(subtitleFont, &device).height();
    // Centres both lines as one block. With heights of 16 and 14 in a column 52 high, the block is
    // 16 + 2 + 14 = 32, so the title starts at 10 and the subtitle at 28.
    const double top = column.center().y() - (titleHeight + lineSpacing + subtitleHeight) / 2;
    paintLine(painter, titleFont, SystemColors::primary(scheme), QRectF(column.left(), top, column.width(), titleHeight),
              message.title);
    paintLine(painter, subtitleFont, SystemColors::secondary(scheme),
              QRectF(column.left(), top + titleHeight + lineSpacing, column.width(), subtitleHeight), message.subtitle);
}

} // namespace

SpatialHUDView::SpatialHUDView(SpatialHUDMessage message, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , message_(std::move(message))
    , scheme_(scheme)
{
}

QColor SpatialHUDView::accentColor(HUDAccentKind accent, ColorScheme scheme)
{
    const bool dark = isDark(scheme);
    switch (accent) {
    case HUDAccentKind::brand:
        return (dark ? CorvellaPalette::brand() : CorvellaPalette::brandLight()).base;
    case HUDAccentKind::emerald:
        return (dark ? CorvellaPalette::emerald() : CorvellaPalette::emeraldLight()).base;
    case HUDAccentKind::amber:
        return (dark ? CorvellaPalette::amber() : CorvellaPalette::amberLight()).base;
    }
    // Reached only by a value outside the enumerators handled above, which gets the plain brand
    // colour in either scheme.
    return CorvellaPalette::brand().base;
}

void SpatialHUDView::paint(QPainter& painter, const QRectF& frame, const SpatialHUDMessage& message, ColorScheme scheme)
{
    const QColor accent = accentColor(message.accent, scheme);
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, cornerRadius);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipPath(shape);
    paintBackground(painter, frame, accent, scheme);
    const QRectF tile(frame.left() + horizontalPadding, frame.center().y() - tileSide / 2, tileSide, tileSide);
    paintIconTile(painter, tile, message, accent, scheme);
    const double textLeft = tile.right() + spacing;
    // In a frame 268 wide the tile spans 11 to 45 and the text starts at 56, leaving 268 - 11 - 56
    // = 201. Below a width of 67 the difference turns negative and is held at 0.
    const double textWidth = std::max(0.0, frame.right() - horizontalPadding - textLeft);
    paintTexts(painter, QRectF(textLeft, frame.top(), textWidth, frame.height()), message, scheme);
    // The outline straddles the shape's edge, and the clip would remove the half outside it.
    painter.setClipping(false);
    const QColor outline = isDark(scheme) ? QColor::fromRgbF(1, 1, 1, 0.16f) : QColor::fromRgbF(0, 0, 0, 0.12f);
    painter.strokePath(shape, QPen(outline, 0.75));
    painter.restore();
}

void SpatialHUDView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), message_, scheme_);
}

} // namespace corvella
