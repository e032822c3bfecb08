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

long grantedLength(long requested, const AxisRule& rule)
{
    long length = std::max(requested, rule.minimum);
    if (rule.maximum > 0) {
        length = std::min(length, rule.maximum);
    }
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
        rule.maximum = std::max<long>(0, horizontal ? hints.max_width : hints.max_height);
    }
    if (has(hints, XCB_ICCCM_SIZE_HINT_P_RESIZE_INC)) {
        rule.increment = std::max<long>(1, horizontal ? hints.width_inc : hints.height_inc);
    }
    return rule;
}

} // namespace

Size grantedClientSize(Size requested, const std::optional<xcb_size_hints_t>& hints)
{
    const long width = std::lround(requested.width);
    const long height = std::lround(requested.height);
    if (!hints) {
        return Size{double(std::max(width, 1L)), double(std::max(height, 1L))};
    }
    return Size{double(grantedLength(width, axisRule(*hints, true))),
                double(grantedLength(height, axisRule(*hints, false)))};
}

bool isFixedSize(const std::optional<xcb_size_hints_t>& hints)
{
    if (!hints || !has(*hints, XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) || !has(*hints, XCB_ICCCM_SIZE_HINT_P_MAX_SIZE)) {
        return false;
    }
    return hints->min_width > 0 && hints->min_height > 0 && hints->min_width == hints->max_width &&
           hints->min_height == hints->max_height;
}

} // namespace corvella::x11
