#pragma once

#include <optional>

#include "core/Geometry.h"
#include "state/StoreTypes.h"

namespace corvella {

// The dashboard panel's size and place. Every rectangle here is in Qt's
// global, top-left-origin logical coordinates (y grows downwards): `visible`
// is the available area of the screen, `anchor` the status item's geometry.
namespace PopoverPlacement {

// The panel's largest size for the mode and drawer: 436 × 584 (compact) or
// 728 × 564 (bento), 114 higher with the studio drawer. Also its size at
// construction and the size at which the preview draws the dashboard.
Size maximumSize(PopoverViewMode viewMode, bool studioOpen);

// The size on a visible area: 24 narrower and 44 lower than the area, in
// whole points, never below 380 × 420 (also for a NaN area) and never above
// maximumSize.
Size targetSize(PopoverViewMode viewMode, bool studioOpen, const Rect& visible);

// The top-left corner of a panel of `size` that opens. Under an anchor:
// centred on it horizontally and 6 below its bottom edge, in whole points,
// then kept 10 inside the area's right edge and (winning) its left edge, and
// raised to stay 10 above the area's bottom. Without an anchor (none, or one
// without area): the top-right corner of the area, 10 from the right and 6
// below the top.
Point openedTopLeft(Size size, const Rect& visible, std::optional<Rect> anchor);

// The top-left corner after `current` takes `size`: the top and right edges
// stay, then the panel is kept 6 below the area's top and 10 inside its right
// edge, and last (winning) 10 above its bottom and 10 inside its left edge.
Point resizedTopLeft(const Rect& current, Size size, const Rect& visible);

// Whether `current` already has `size`, within one point in each direction.
bool hasSize(Size current, Size size);

} // namespace PopoverPlacement

} // namespace corvella
