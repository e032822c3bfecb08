#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/Geometry.h"

// The part of a monitor that windows may use: the monitor without the areas
// that docks and panels reserve at the screen's edges. Pure, root coordinates.

namespace corvella::x11 {

// A reservation as _NET_WM_STRUT_PARTIAL gives it (left, right, top, bottom,
// then the start and end of each along its edge); _NET_WM_STRUT gives the
// first four and spans whole edges.
struct Strut {
    std::array<double, 12> values{};

    static std::optional<Strut> fromPartial(std::span<const std::uint32_t> items);
    static std::optional<Strut> fromFull(std::span<const std::uint32_t> items, double screenWidth, double screenHeight);
};

// The monitor with every strut that reaches into it cut off at its edge, then
// kept within the window manager's work area when it names one.
Rect visibleArea(Rect monitor, std::span<const Strut> struts, double screenWidth, double screenHeight,
                 const std::optional<Rect>& workArea);

} // namespace corvella::x11
