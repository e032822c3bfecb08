/*
 * Works out the panel's size and corner by arithmetic alone, with no state. targetSize() gives the
 * size that openedTopLeft() or resizedTopLeft() then places. Where limits conflict on a small
 * area, the one applied last wins, so the order of the min and max steps matters.
 */
#include "ui/dashboard/PopoverPlacement.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr double drawerHeight = 114;
constexpr Size minimumSize{380, 420};
// Room the panel leaves beside and below itself on a small visible area.
constexpr double widthAllowance = 24;
constexpr double heightAllowance = 44;
constexpr double sideInset = 10;
constexpr double bottomInset = 10;
constexpr double belowAnchor = 6;
constexpr double belowTop = 6;

// "max(value, floor)" where a NaN value gives the floor.
double atLeast(double value, double floor) { return value >= floor ? value : floor; }

bool hasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

} // namespace

Size PopoverPlacement::maximumSize(PopoverViewMode viewMode, bool studioOpen)
{
    const bool bento = viewMode == PopoverViewMode::bento;
    return {bento ? 728.0 : 436.0, (bento ? 564.0 : 584.0) + (studioOpen ? drawerHeight : 0)};
}

Size PopoverPlacement::targetSize(PopoverViewMode viewMode, bool studioOpen, const Rect& visible)
{
    const Size largest = maximumSize(viewMode, studioOpen);
    // An area of 1440 × 900 leaves 1416 × 856, which the cap below cuts to 436 × 584 for compact
    // without the drawer.
    const double width = atLeast(std::floor(visible.width - widthAllowance), minimumSize.width);
    const double height = atLeast(std::floor(visible.height - heightAllowance), minimumSize.height);
    return {std::min(width, largest.width), std::min(height, largest.height)};
}

Point PopoverPlacement::openedTopLeft(Size size, const Rect& visible, std::optional<Rect> anchor)
{
    if (!anchor || !hasArea(*anchor)) {
        return {visible.maxX() - size.width - sideInset, visible.minY() + belowTop};
    }
    const double centred = std::round(anchor->midX() - size.width / 2);
    // On an area from 0 to 1440, a 436 wide panel under an anchor centred at 1400 would start at
    // 1182; the right limit moves it to 994.
    const double x = std::max(visible.minX() + sideInset, std::min(centred, visible.maxX() - size.width - sideInset));
    const double top = std::min(std::round(anchor->maxY()) + belowAnchor, visible.maxY() - bottomInset - size.height);
    return {x, top};
}

Point PopoverPlacement::resizedTopLeft(const Rect& current, Size size, const Rect& visible)
{
    // Growing from 436 to 728 with the right edge at 1430 moves x from 994 to 702.
    double x = std::round(current.maxX() - size.width);
    double top = std::round(current.minY());
    x = std::min(x, visible.maxX() - size.width - sideInset);
    top = std::max(top, visible.minY() + belowTop);
    x = std::max(x, visible.minX() + sideInset);
    top = std::min(top, visible.maxY() - bottomInset - size.height);
    return {x, top};
}

bool PopoverPlacement::hasSize(Size current, Size size)
{
    return std::abs(current.width - size.width) < 1 && std::abs(current.height - size.height) < 1;
}

} // namespace corvella
