/*
 * Runs truncatedWholeNumber over a table of doubles: fractions are cut toward zero, NaN gives 0,
 * and values beyond the 64-bit range, infinities included, stop at the nearer limit.
 */
#include "core/WholeNumber.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace corvella {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

TEST(WholeNumber, TruncatesFiniteValuesAndBoundsTheRest)
{
    struct Row {
        double value;
        std::int64_t expected;
    };
    const Row rows[] = {
        {8, 8},
        {6.5, 6},
        {-6.5, -6},
        {-0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {infinity, largest},
        {-infinity, smallest},
        {9223372036854775808.0, largest},           // 2^63: just past the end
        {9223372036854774784.0, 9223372036854774784}, // the largest double below 2^63
        {-9223372036854775808.0, smallest},
        {1e300, largest},
    };
    for (const Row& row : rows) {
        // The streamed value identifies the failing row, since EXPECT_EQ reports a mismatch and
        // lets the loop go on to the rows after it.
        EXPECT_EQ(truncatedWholeNumber(row.value), row.expected) << row.value;
    }
}

} // namespace
} // namespace corvella
