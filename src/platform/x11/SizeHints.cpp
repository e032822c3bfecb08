/*
 * Works out, from a requested size and a window's hints, the size the window gets. Each axis is
 * first reduced to one rule with the missing hints filled in, then clamped and snapped on its own.
 * Only a window with the aspect flag goes on to a step that looks at both axes together. Nothing
 * is stored and no request is sent, so the result depends on the arguments alone.
 */
#include "platform/x11/SizeHints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvella::x11 {

namespace {

struct AxisRule {
    long minimum = 0;
    long maximum = 0;  // 0: none
    long base = 0;
    long increment = 1;
};

// With minimum 4, base 4 and increment 10, a request of 57 gives 4 + 53 / 10 * 10 = 54, because
// the integer division drops the remainder.
long grantedLength(long requested, const AxisRule& rule)
{
    long length = std::max(requested, rule.minimum);
    if (rule.maximum > 0) {
        length = std::min(length, rule.maximum);
    }
    // Below the base the difference is negative and the division truncates towards zero: 95 with
    // base 100 and increment 10 would grow to 100. Such lengths are left alone.
    if (rule.increment > 1 && length >= rule.base) {
        length = rule.base + (length - rule.base) / rule.increment * rule.increment;
    }
    return std::max(length, 1L);
}

bool has(const xcb_size_hints_t& hints, std::uint32_t flag) { return (hints.flags & flag) != 0; }

AxisRule axisRule(const xcb_size_hints_t& hints, bool horizontal)
{
    const bool hasMinimum = has(hints, XCB_ICCCM_SIZE_HINT_P_MIN_SIZE);
    const bool hasBase = has(hints, XCB_ICCCM_SIZE_HINT_BASE_SIZE);
    const long minimum = std::max<long>(0, horizontal ? hints.min_width : hints.min_height);
    const long base = std::max<long>(0, horizontal ? hints.base_width : hints.base_height);
    AxisRule rule;
    rule.minimum = hasMinimum ? minimum : (hasBase ? base : 0);
    rule.base = hasBase ? base : (hasMinimum ? minimum : 0);
    if (has(hints, XCB_ICCCM_SIZE_HINT_P_MAX_SIZE)) {
        // A maximum of zero or less ends up as 0, which grantedLength takes as no limit.
        rule.maximum = std::max<long>(0, horizontal ? hints.max_width : hints.max_height);
    }
    if (has(hints, XCB_ICCCM_SIZE_HINT_P_RESIZE_INC)) {
        rule.increment = std::max<long>(1, horizontal ? hints.width_inc : hints.height_inc);
    }
    return rule;
}

// The ratio as window managers commonly hold it, a single-precision number,
// so that the rounding below comes out as theirs does.
std::optional<float> ratio(std::int32_t width, std::int32_t height)
{
    // A part that is zero or negative switches this bound off, which also avoids a division by
    // zero.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(width) / static_cast<float>(height);
}

// Keeps the width and makes the height fit the aspect range: a window too
// tall for the smallest ratio gets shorter, one too wide for the largest gets
// taller.
Size fittedToAspect(long width, long height, const xcb_size_hints_t& hints)
{
    const bool hasBase = has(hints, XCB_ICCCM_SIZE_HINT_BASE_SIZE);
    const long baseWidth = hasBase ? hints.base_width : 0;
    const long baseHeight = hasBase ? hints.base_height : 0;
    const float aspectWidth = static_cast<float>(width - baseWidth);
    float aspectHeight = static_cast<float>(height - baseHeight);
    // A 400 x 300 window with a smallest ratio of 2:1 has 300 * 2 > 400, so its height becomes
    // 200.
    if (const auto smallest = ratio(hints.min_aspect_num, hints.min_aspect_den);
        smallest && aspectHeight * *smallest > aspectWidth) {
        aspectHeight = std::max(1.0f, std::trunc(aspectWidth / *smallest));
    }
    if (const auto largest = ratio(hints.max_aspect_num, hints.max_aspect_den);
        largest && aspectHeight * *largest < aspectWidth) {
        aspectHeight = std::max(1.0f, std::trunc(aspectWidth / *largest));
    }
    // The fit was made without the base height, so it is added back here.
    return Size{double(width), double(static_cast<long>(aspectHeight) + baseHeight)};
}

} // namespace

Size grantedClientSize(Size requested, const std::optional<xcb_size_hints_t>& hints)
{
    const long width = std::lround(requested.width);
    const long height = std::lround(requested.height);
    if (!hints) {
        return Size{double(std::max(width, 1L)), double(std::max(height, 1L))};
    }
    const long grantedWidth = grantedLength(width, axisRule(*hints, true));
    const long grantedHeight = grantedLength(height, axisRule(*hints, false));
    if (!has(*hints, XCB_ICCCM_SIZE_HINT_P_ASPECT)) {
        return Size{double(grantedWidth), double(grantedHeight)};
    }
    return fittedToAspect(grantedWidth, grantedHeight, *hints);
}

// Both flags are needed, since a field without its flag means nothing, and two zero sizes do not
// count as fixed.
bool isFixedSize(const std::optional<xcb_size_hints_t>& hints)
{
    if (!hints || !has(*hints, XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) || !has(*hints, XCB_ICCCM_SIZE_HINT_P_MAX_SIZE)) {
        return false;
    }
    return hints->min_width > 0 && hints->min_height > 0 && hints->min_width == hints->max_width &&
           hints->min_height == hints->max_height;
}

} // namespace corvella::x11
