/*
 * Draws one dashboard tile from plain values and tells where its buttons lie. Small predicates
 * turn the tile's size, hover and slot state into decisions that painting and hit frames share,
 * and both take button positions from headerButtonFrame(), so a reported frame matches the drawn
 * button. paint() lays down the background, clips header, buttons and title to the rounded shape,
 * and strokes the outline last. The methods are const: they read the state their owner has set and
 * change none of it.
 */
#include "ui/dashboard/SlotTileView.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr double badgeCornerRadius = 4;
constexpr TextStyle badgeStyle{9, FontWeight::bold, FontDesign::rounded};
constexpr double headerSpacing = 4;
constexpr double buttonSpacing = 3;
constexpr double buttonSymbolPoints = 8;

// White at the given opacity; only an opacity of 1 makes it opaque.
QColor opaqueWhite(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

} // namespace

// Either side alone is enough: a 200 × 40 tile is compact although it is wide. The test reads
// tileWidth and tileHeight, not the frame passed to paint().
bool SlotTileView::isCompact() const { return tileWidth < 86 || tileHeight < 48; }

bool SlotTileView::hasHoverButtons() const { return !isPreviewingHover && tileWidth >= 72; }

bool SlotTileView::hasPromoteButton() const { return hasHoverButtons() && slot.slotNumber >= 2; }

// Follows isHovering and not hoverLevel, so the button frames are gone at once when the pointer
// leaves, even if the fade is still running.
bool SlotTileView::showsHoverButtons() const { return isHovering && hasHoverButtons(); }

bool SlotTileView::showsPromoteButton() const { return isHovering && hasPromoteButton(); }

// Between 40 and 48 points high a tile still has a title, in the compact size.
bool SlotTileView::showsTitle() const { return tileHeight >= 40; }

bool SlotTileView::isMarked() const { return slot.isFocused || isZoomed; }

QColor SlotTileView::accent() const
{
    if (isZoomed) {
        return CorvellaPalette::amber().base;
    }
    if (slot.isFocused) {
        return CorvellaPalette::brand().base;
    }
    return CorvellaPalette::terminalAccent(slot.bundleID);
}

QString SlotTileView::toolTip() const
{
    return QString::fromStdString(slot.appName) + QStringLiteral(" — ") + QString::fromStdString(slot.displayTitle()) +
        QStringLiteral(" (Slot ") + QString::number(slot.slotNumber) + QStringLiteral(")");
}

const char* SlotTileView::zoomSymbol() const
{
    return isZoomed ? "arrow.down.right.and.arrow.up.left" : "arrow.up.left.and.arrow.down.right";
}

QString SlotTileView::zoomToolTip() const
{
    return isZoomed ? QStringLiteral("Restore from Zoom") : QStringLiteral("Zoom Window");
}

double SlotTileView::padding() const { return isCompact() ? 4.5 : 6; }

QRectF SlotTileView::headerButtonFrame(const QRectF& frame, int fromTrailingEdge) const
{
    // Index 0 sits against the trailing padding and each further index moves 18 points left, one
    // button and one gap. In a tile from x 0 to 100 with padding 6, index 0 spans 79 to 94 and
    // index 1 spans 61 to 76.
    const double right = frame.right() - padding() - fromTrailingEdge * (buttonSize + buttonSpacing);
    return {right - buttonSize, frame.top() + padding(), buttonSize, buttonSize};
}

std::optional<QRectF> SlotTileView::promoteButtonFrame(const QRectF& frame) const
{
    return showsPromoteButton() ? std::optional(headerButtonFrame(frame, 1)) : std::nullopt;
}

std::optional<QRectF> SlotTileView::zoomButtonFrame(const QRectF& frame) const
{
    return showsHoverButtons() ? std::optional(headerButtonFrame(frame, 0)) : std::nullopt;
}

void SlotTileView::paint(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted before the clip is set, because the shadow falls outside the shape and would be cut
    // off.
    paintBackground(painter, shape, frame, scheme);
    painter.setClipPath(shape);
    paintHeader(painter, frame, scheme);
    paintHoverButtons(painter, frame, scheme);
    paintTitle(painter, frame, scheme);
    // The outline goes on last and unclipped, over anything that reaches the tile's edge.
    painter.setClipping(false);
    paintOutline(painter, frame, scheme);
    painter.restore();
}

// The shadow, the fill of the tile's state and, on marked or targeted tiles,
// a glow of the accent from the top-left corner.
void SlotTileView::paintBackground(QPainter& painter, const QPainterPath& shape, const QRectF& frame,
                                   ColorScheme scheme) const
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor tint = accent();
    // A tile that is zoomed but not focused keeps the plain shadow. The tint is accent(), so a
    // drop target that is neither zoomed nor focused casts its app's colour, although its fill is
    // the brand colour.
    const QColor shadow = isDropTargeted || slot.isFocused ? SystemColors::withOpacity(tint, dark ? 0.25 : 0.16)
                                                           : QColor::fromRgbF(0, 0, 0, dark ? 0.0f : 0.05f);
    // In the dark scheme the plain shadow has zero alpha, so an ordinary tile skips this step.
    if (shadow.alpha() > 0) {
        SoftShadow::paint(painter, shape, shadow, 3, {0, 1});
    }

    QColor fill;
    // A drop target wins over focus, and focus over hover: the fill of a focused tile does not
    // change with hoverLevel.
    if (isDropTargeted) {
        fill = SystemColors::withOpacity(CorvellaPalette::brand().base, dark ? 0.3 : 0.22);
    } else if (slot.isFocused) {
        fill = opaqueWhite(dark ? 0.12 : 0.98);
    } else {
        const double resting = dark ? 0.068 : 0.86;
        const double hovered = dark ? 0.1 : 0.96;
        // A linear blend: in the light scheme a half-faded hover gives 0.86 + 0.1 × 0.5 = 0.91.
        fill = opaqueWhite(resting + (hovered - resting) * hoverLevel);
    }
    painter.fillPath(shape, fill);
    if (isMarked() || isDropTargeted) {
        // With the longer side as radius the glow fades out just at the end of that side, and the
        // gradient's transparent last stop carries on beyond it.
        const double radius = std::max(frame.width(), frame.height());
        QRadialGradient glow(frame.topLeft(), radius);
        const QColor glowColor = SystemColors::withOpacity(tint, dark ? 0.22 : 0.14);
        glow.setColorAt(0, glowColor);
        // Holds full strength for the first 2 points, a stop of 0.02 at radius 100. The cap keeps
        // the stop in the 0 to 1 range a gradient accepts when the radius is under 2.
        glow.setColorAt(std::min(2 / radius, 1.0), glowColor);
        glow.setColorAt(1, SystemColors::withOpacity(tint, 0));
        painter.fillPath(shape, glow);
    }
}

// The slot number on its badge, then the app's icon.
void SlotTileView::paintHeader(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    // The badge has the buttons' size and top offset, so all of them line up in one row.
    const QRectF badge(frame.left() + padding(), frame.top() + padding(), buttonSize, buttonSize);
    painter.fillPath(ContinuousCorners::roundedRect(badge, badgeCornerRadius),
                     isMarked() ? accent() : SystemColors::withOpacity(primary, dark ? 0.14 : 0.1));
    const QColor badgeText =
        isMarked() ? QColor(Qt::white) : (dark ? opaqueWhite(0.85) : SystemColors::withOpacity(primary, 0.75));
    DashboardPainting::drawLine(painter, QString::number(slot.slotNumber), badgeStyle, badgeText, badge,
                                Qt::AlignHCenter);
    // Centred on the 15-point badge: the larger icon starts level with the badge's top, the
    // compact one 1 point lower.
    const double iconSize = isCompact() ? 13 : 15;
    TerminalIconView::paint(
        painter, QRectF(badge.right() + headerSpacing, badge.center().y() - iconSize / 2, iconSize, iconSize),
        slot.bundleID, scheme);
}

// The buttons fade with the hover; they answer clicks only while shown.
void SlotTileView::paintHoverButtons(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    // Tests the level and not isHovering, so the buttons are still drawn while the hover fades out
    // after the pointer has left.
    if (hoverLevel <= 0 || !hasHoverButtons()) {
        return;
    }
    const QColor primary = SystemColors::primary(scheme);
    std::vector<std::pair<QRectF, const char*>> buttons{{headerButtonFrame(frame, 0), zoomSymbol()}};
    if (hasPromoteButton()) {
        buttons.emplace_back(headerButtonFrame(frame, 1), "arrow.up.left");
    }
    // The inner save and restore keep the faded opacity from reaching the title, which is painted
    // next.
    painter.save();
    painter.setOpacity(hoverLevel);
    for (const auto& [box, symbol] : buttons) {
        DashboardPainting::fillCircle(painter, box.center(), buttonSize,
                                      SystemColors::withOpacity(primary, scheme == ColorScheme::dark ? 0.16 : 0.1));
        SystemSymbols::draw(painter, symbol, box, buttonSymbolPoints, primary);
    }
    painter.restore();
}

void SlotTileView::paintTitle(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    if (!showsTitle()) {
        return;
    }
    const TextStyle titleStyle{isCompact() ? 8.5 : 9.5, FontWeight::medium};
    // Measured for the painter's own device, since font metrics depend on it. The box is built
    // upwards from the bottom padding, so the title keeps its place at either size.
    const double lineHeight = DashboardPainting::lineHeight(titleStyle, *painter.device());
    DashboardPainting::drawLine(painter, QString::fromStdString(slot.displayTitle()), titleStyle,
                                scheme == ColorScheme::dark
                                    ? opaqueWhite(0.84)
                                    : SystemColors::withOpacity(SystemColors::primary(scheme), 0.82),
                                QRectF(frame.left() + padding(), frame.bottom() - padding() - lineHeight,
                                       frame.width() - 2 * padding(), lineHeight));
}

// The brand colour on a drop target, the accent on marked tiles, else a
// hairline that darkens with the hover.
void SlotTileView::paintOutline(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    const bool dark = scheme == ColorScheme::dark;
    if (isDropTargeted) {
        ContinuousCorners::strokeInside(painter, frame, cornerRadius, CorvellaPalette::brand().base, 1.25);
    } else if (isMarked()) {
        ContinuousCorners::strokeInside(painter, frame, cornerRadius,
                                        SystemColors::withOpacity(accent(), dark ? 0.82 : 0.72), 1.25);
    } else {
        // Both schemes reach 0.28 at full hover; halfway there the light one is at 0.13 + 0.15 ×
        // 0.5 = 0.205.
        const double resting = dark ? 0.14 : 0.13;
        ContinuousCorners::strokeInside(
            painter, frame, cornerRadius,
            SystemColors::withOpacity(SystemColors::primary(scheme), resting + (0.28 - resting) * hoverLevel), 0.75);
    }
}

} // namespace corvella
