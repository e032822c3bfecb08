#pragma once

#include <optional>

#include <xcb/xcb_icccm.h>

#include "core/Geometry.h"

// The ICCCM size rules (WM_NORMAL_HINTS) as window managers apply them to a
// requested client size.

namespace corvella::x11 {

// The client size a window manager grants for a requested one: clamped to the
// minimum and maximum, brought down to the base size plus whole increments,
// then, for a window with an aspect ratio, the height fitted to the width. A
// missing base size is the minimum size and the other way round, except for
// the aspect ratio, which leaves out the base size only when the window gives
// one. Sizes are whole pixels: the request is rounded first.
Size grantedClientSize(Size requested, const std::optional<xcb_size_hints_t>& hints);

// Minimum and maximum sizes that are equal in both directions.
bool isFixedSize(const std::optional<xcb_size_hints_t>& hints);

} // namespace corvella::x11
