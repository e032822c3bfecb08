/*
 * Runs isVersion over a table of version pairs. A row gives the candidate, the version it is
 * measured against and whether the candidate counts as strictly newer, so false stands for both
 * equal and older. The rows cover piecewise comparison, malformed pieces, signs, integer limits
 * and a leading v.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/VersionComparison.h"

namespace corvella {
namespace {

struct VersionCase {
    std::string candidate;
    std::string newerThan;
    bool newer;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// VersionCase. Without it a failing row would print as raw bytes.
void PrintTo(const VersionCase& row, std::ostream* out)
{
    *out << '[' << row.candidate << (row.newer ? "] newer than [" : "] not newer than [") << row.newerThan << ']';
}

class VersionComparisonTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparisonTest, ComparesDottedNumbers)
{
    EXPECT_EQ(isVersion(GetParam().candidate, GetParam().newerThan), GetParam().newer);
}

// Two rows traced: "1..3" drops its empty piece and compares 3 with the 2 of "1.2", so it is
// newer; "2.1-beta" reads its second piece as 0, equals "2.0" and is not newer.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionComparisonTest,
    ::testing::Values(
        // Numbers, not texts, piece by piece; missing pieces read as 0.
        VersionCase{"1.10.0", "1.2.0", true}, VersionCase{"1.2.0", "1.10.0", false},
        VersionCase{"1.2", "1.2", false}, VersionCase{"1.0.0", "1.0", false}, VersionCase{"1.0", "1.0.0", false},
        VersionCase{"1.0.1", "1.0", true}, VersionCase{"2", "1.99.99", true},
        // Empty pieces add nothing.
        VersionCase{"1..3", "1.2", true}, VersionCase{".2.", "2", false}, VersionCase{"", "0.0", false},
        VersionCase{"0.0.1", "", true},
        // Pieces that are not signed decimals read as 0.
        VersionCase{"2.0-beta", "2.0", false}, VersionCase{"2.1-beta", "2.0", false},
        VersionCase{"1a", "1", false}, VersionCase{"1", "1a", true}, VersionCase{"1. 2", "1.1", false},
        VersionCase{"1.+-2", "1.0", false}, VersionCase{"1.+", "1.0", false}, VersionCase{"1.2x", "1.0", false},
        // Signs and the 64-bit range.
        VersionCase{"+2", "1", true}, VersionCase{"-1", "0", false}, VersionCase{"0", "-1", true},
        VersionCase{"1.-0", "1", false},
        VersionCase{"9223372036854775807", "9223372036854775806", true},
        VersionCase{"9223372036854775808", "1", false},
        VersionCase{"-9223372036854775808", "-9223372036854775807", false},
        VersionCase{"1", "-9223372036854775809", true},
        // One leading "v" or "V" before a digit is ignored.
        VersionCase{"v1.4.34", "v1.4.32", true}, VersionCase{"v1.4.34", "1.4.33", true},
        VersionCase{"1.4.34", "v1.4.34", false}, VersionCase{"V2", "v1.99", true}, VersionCase{"v2.0.0", "v1.9", true},
        VersionCase{"v", "0", false}, VersionCase{"1.0.0", "v", true}, VersionCase{"vv2", "1", false},
        VersionCase{"v-2", "1", false}, VersionCase{"1.v2", "1.1", false}));

} // namespace
} // namespace corvella
