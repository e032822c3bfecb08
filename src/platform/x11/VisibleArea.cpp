/*
 * Moves the edges of a monitor inwards past the space that struts reserve, then intersects the
 * rest with the work area. Struts are measured from the edges of the whole screen, not of the
 * monitor, so right and bottom ones are converted to root coordinates before they are compared.
 * Both property forms become the same twelve numbers, which lets one loop treat them alike.
 */
#include "platform/x11/VisibleArea.h"

#include <algorithm>

namespace corvella::x11 {

namespace {

// The order is that of the property items, which are copied in by position.
enum Index { left, right, top, bottom, leftStartY, leftEndY, rightStartY, rightEndY, topStartX, topEndX, bottomStartX, bottomEndX };

// Ranges that only touch do not overlap.
bool overlaps(double start, double end, double from, double to) { return start < to && end > from; }

} // namespace

std::optional<Strut> Strut::fromPartial(std::span<const std::uint32_t> items)
{
    if (items.size() < 12) {
        return std::nullopt;
    }
    Strut strut;
    std::copy_n(items.begin(), 12, strut.values.begin());
    return strut;
}

std::optional<Strut> Strut::fromFull(std::span<const std::uint32_t> items, double screenWidth, double screenHeight)
{
    if (items.size() < 4) {
        return std::nullopt;
    }
    Strut strut;
    std::copy_n(items.begin(), 4, strut.values.begin());
    // The starts keep their initial 0.
    strut.values[leftEndY] = strut.values[rightEndY] = screenHeight;
    strut.values[topEndX] = strut.values[bottomEndX] = screenWidth;
    return strut;
}

Rect visibleArea(Rect monitor, std::span<const Strut> struts, double screenWidth, double screenHeight,
                 const std::optional<Rect>& workArea)
{
    double minX = monitor.x;
    double minY = monitor.y;
    double maxX = monitor.x + monitor.width;
    double maxY = monitor.y + monitor.height;
    for (const Strut& strut : struts) {
        const auto& v = strut.values;
        // The end coordinates are inclusive.
        if (v[left] > minX && overlaps(v[leftStartY], v[leftEndY] + 1, minY, maxY) && v[left] <= maxX) {
            // With two monitors 1920 wide side by side, a left strut of 1970 cuts 50 pixels off
            // the right one and skips the left one, whose far edge it passes.
            minX = v[left];
        }
        if (screenWidth - v[right] < maxX && overlaps(v[rightStartY], v[rightEndY] + 1, minY, maxY) &&
            screenWidth - v[right] >= minX) {
            maxX = screenWidth - v[right];
        }
        // The horizontal range is the one already narrowed by side struts, so the order of the
        // tests and of the struts can matter.
        if (v[top] > minY && overlaps(v[topStartX], v[topEndX] + 1, minX, maxX) && v[top] <= maxY) {
            minY = v[top];
        }
        if (screenHeight - v[bottom] < maxY && overlaps(v[bottomStartX], v[bottomEndX] + 1, minX, maxX) &&
            screenHeight - v[bottom] >= minY) {
            maxY = screenHeight - v[bottom];
        }
    }
    if (workArea) {
        const double clippedMinX = std::max(minX, workArea->x);
        const double clippedMinY = std::max(minY, workArea->y);
        const double clippedMaxX = std::min(maxX, workArea->x + workArea->width);
        const double clippedMaxY = std::min(maxY, workArea->y + workArea->height);
        // A work area beside this monitor says nothing about it.
        if (clippedMinX < clippedMaxX && clippedMinY < clippedMaxY) {
            minX = clippedMinX;
            minY = clippedMinY;
            maxX = clippedMaxX;
            maxY = clippedMaxY;
        }
    }
    // A strut may reach exactly to the opposite edge, which leaves a width or height of 0.
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

} // namespace corvella::x11
