/*
 * Converts between root and global coordinates by the primary monitor's rectangle, which is fixed
 * at construction.
 */
#include "platform/x11/GlobalSpace.h"

namespace corvella::x11 {

std::size_t primaryMonitorIndex(std::span<const Monitor> monitors)
{
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) {
            return i;
        }
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].root.x == 0 && monitors[i].root.y == 0) {
            return i;
        }
    }
    return 0;
}

GlobalSpace::GlobalSpace(std::span<const Monitor> monitors)
{
    // The index is 0 for an empty list too, so it must not be used without this check.
    if (!monitors.empty()) {
        primary_ = monitors[primaryMonitorIndex(monitors)].root;
    }
}

Rect GlobalSpace::windowFrameFromRoot(Rect root) const
{
    return {root.x - primary_.x, root.y - primary_.y, root.width, root.height};
}

Point GlobalSpace::rootFromGlobal(Point global) const
{
    return {global.x + primary_.x, global.y + primary_.y};
}

Rect GlobalSpace::screenFrameFromRoot(Rect root) const
{
    // With a primary monitor at y 0 and 1080 high, a window at y 100 and 200 high gets y 1080 -
    // 300 = 780, its bottom edge measured upwards.
    const double primaryBottom = primary_.y + primary_.height;
    return {root.x - primary_.x, primaryBottom - (root.y + root.height), root.width, root.height};
}

} // namespace corvella::x11
