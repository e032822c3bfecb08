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
#include "ui/design/SystemSymbols.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr double badgeCornerRadius = 4;
constexpr TextStyle badgeStyle{9, FontWeight::bold, FontDesign::rounded};
constexpr double headerSpacing = 4;
constexpr double buttonSpacing = 3;
constexpr double buttonSymbolPoints = 8;

QColor opaqueWhite(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

} // namespace

bool SlotTileView::isCompact() const { return tileWidth < 86 || tileHeight < 48; }

bool SlotTileView::showsHoverButtons() const { return isHovering && !isPreviewingHover && tileWidth >= 72; }

bool SlotTileView::showsPromoteButton() const { return showsHoverButtons() && slot.slotNumber >= 2; }

bool SlotTileView::showsTitle() const { return tileHeight >= 40; }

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

namespace {

double tilePadding(const SlotTileView& view) { return view.isCompact() ? 4.5 : 6; }

// The header row's buttons, trailing: the zoom button last, the promote
// button before it.
QRectF headerButtonFrame(const SlotTileView& view, const QRectF& frame, int fromTrailingEdge)
{
    const double padding = tilePadding(view);
    const double right = frame.right() - padding - fromTrailingEdge * (SlotTileView::buttonSize + buttonSpacing);
    return {right - SlotTileView::buttonSize, frame.top() + padding, SlotTileView::buttonSize,
            SlotTileView::buttonSize};
}

} // namespace

std::optional<QRectF> SlotTileView::promoteButtonFrame(const QRectF& frame) const
{
    return showsPromoteButton() ? std::optional(headerButtonFrame(*this, frame, 1)) : std::nullopt;
}

std::optional<QRectF> SlotTileView::zoomButtonFrame(const QRectF& frame) const
{
    return showsHoverButtons() ? std::optional(headerButtonFrame(*this, frame, 0)) : std::nullopt;
}

void SlotTileView::paint(QPainter& painter, const QRectF& frame, ColorScheme scheme) const
{
    const bool dark = scheme == ColorScheme::dark;
    const bool focused = slot.isFocused;
    const QColor primary = SystemColors::primary(scheme);
    const QColor brand = CorvellaPalette::brand().base;
    const QColor tint = accent();
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, cornerRadius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shadow = isDropTargeted || focused ? SystemColors::withOpacity(tint, dark ? 0.25 : 0.16)
                                                    : QColor::fromRgbF(0, 0, 0, dark ? 0.0f : 0.05f);
    if (shadow.alpha() > 0) {
        SoftShadow::paint(painter, shape, shadow, 3, {0, 1});
    }

    QColor fill;
    if (isDropTargeted) {
        fill = SystemColors::withOpacity(brand, dark ? 0.3 : 0.22);
    } else if (focused) {
        fill = opaqueWhite(dark ? 0.12 : 0.98);
    } else {
        const double resting = dark ? 0.068 : 0.86;
        const double hovered = dark ? 0.1 : 0.96;
        fill = opaqueWhite(resting + (hovered - resting) * hoverLevel);
    }
    painter.fillPath(shape, fill);
    if (focused || isDropTargeted || isZoomed) {
        const double radius = std::max(frame.width(), frame.height());
        QRadialGradient glow(frame.topLeft(), radius);
        const QColor glowColor = SystemColors::withOpacity(tint, dark ? 0.22 : 0.14);
        glow.setColorAt(0, glowColor);
        glow.setColorAt(std::min(2 / radius, 1.0), glowColor);
        glow.setColorAt(1, SystemColors::withOpacity(tint, 0));
        painter.fillPath(shape, glow);
    }

    painter.setClipPath(shape);
    const double padding = tilePadding(*this);
    const bool marked = focused || isZoomed;
    const QRectF badge(frame.left() + padding, frame.top() + padding, buttonSize, buttonSize);
    painter.fillPath(ContinuousCorners::roundedRect(badge, badgeCornerRadius),
                     marked ? tint : SystemColors::withOpacity(primary, dark ? 0.14 : 0.1));
    const QColor badgeText =
        marked ? QColor(Qt::white) : (dark ? opaqueWhite(0.85) : SystemColors::withOpacity(primary, 0.75));
    DashboardPainting::drawLine(painter, QString::number(slot.slotNumber), badgeStyle, badgeText, badge,
                                Qt::AlignHCenter);
    const double iconSize = isCompact() ? 13 : 15;
    TerminalIconView::paint(
        painter, QRectF(badge.right() + headerSpacing, badge.center().y() - iconSize / 2, iconSize, iconSize),
        slot.bundleID, scheme);

    // The buttons fade with the hover; they answer clicks only while shown.
    if (hoverLevel > 0 && !isPreviewingHover && tileWidth >= 72) {
        painter.save();
        painter.setOpacity(hoverLevel);
        std::vector<std::pair<QRectF, const char*>> buttons{{headerButtonFrame(*this, frame, 0), zoomSymbol()}};
        if (slot.slotNumber >= 2) {
            buttons.emplace_back(headerButtonFrame(*this, frame, 1), "arrow.up.left");
        }
        for (const auto& [box, symbol] : buttons) {
            DashboardPainting::fillCircle(painter, box.center(), buttonSize,
                                          SystemColors::withOpacity(primary, dark ? 0.16 : 0.1));
            SystemSymbols::draw(painter, symbol, box, buttonSymbolPoints, primary);
        }
        painter.restore();
    }

    if (showsTitle()) {
        const TextStyle titleStyle{isCompact() ? 8.5 : 9.5, FontWeight::medium};
        const double lineHeight = DashboardPainting::lineHeight(titleStyle, *painter.device());
        DashboardPainting::drawLine(painter, QString::fromStdString(slot.displayTitle()), titleStyle,
                                    dark ? opaqueWhite(0.84) : SystemColors::withOpacity(primary, 0.82),
                                    QRectF(frame.left() + padding, frame.bottom() - padding - lineHeight,
                                           frame.width() - 2 * padding, lineHeight));
    }
    painter.setClipping(false);

    if (isDropTargeted) {
        ContinuousCorners::strokeInside(painter, frame, cornerRadius, brand, 1.25);
    } else if (marked) {
        ContinuousCorners::strokeInside(painter, frame, cornerRadius,
                                        SystemColors::withOpacity(tint, dark ? 0.82 : 0.72), 1.25);
    } else {
        const double resting = dark ? 0.14 : 0.13;
        ContinuousCorners::strokeInside(painter, frame, cornerRadius,
                                        SystemColors::withOpacity(primary, resting + (0.28 - resting) * hoverLevel),
                                        0.75);
    }
    painter.restore();
}

} // namespace corvella
