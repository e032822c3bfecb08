#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvella {

// The one way a gap, margin or ratio becomes a whole number for display.
// Stored values are doubles that may be NaN, infinite or huge, and converting
// such a value to an integer type is undefined behaviour; this guard makes
// every conversion defined: NaN gives 0, values at or beyond either end of
// the 64-bit range give that end, and anything else is truncated toward zero.
// A place that rounds instead rounds first (std::round) and then passes the
// result through here.
inline std::int64_t truncatedWholeNumber(double value)
{
    // 2^63, exactly representable; every double below it converts safely.
    constexpr double rangeEnd = 9223372036854775808.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= rangeEnd) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -rangeEnd) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

} // namespace corvella
