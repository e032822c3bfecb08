/*
 * Checks text matching that looks past the bytes: a search that ignores case, and an equality and
 * hash that treat composed and decomposed letters as one.
 */
#include <gtest/gtest.h>

#include "windows/TextComparison.h"

namespace corvella::text {
namespace {

TEST(TextComparison, ContainmentIgnoresCaseBeyondAscii)
{
    struct Row {
        const char* haystack;
        const char* needle;
        bool contained;
    };
    // The third row differs in both case and composition. An empty needle counts as not contained,
    // unlike with std::string::find.
    const Row rows[] = {
        {"DELL U2720Q", "dell", true},
        {"Écran Studio", "écran", true},
        {"E\u0301cran Studio", "\u00e9CRAN", true},
        {"LG UltraFine", "dell", false},
        {"LG UltraFine", "", false},
        {"", "", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(containsIgnoringCase(row.haystack, row.needle), row.contained)
            << row.haystack << " / " << row.needle;
    }
}

TEST(TextComparison, CanonicalEqualityNormalises)
{
    EXPECT_TRUE(canonicallyEqual("\u00c5", "A\u030a"));
    EXPECT_FALSE(canonicallyEqual("a", "A"));
    EXPECT_EQ(canonicalHash("\u00c5"), canonicalHash("A\u030a"));
}

} // namespace
} // namespace corvella::text
