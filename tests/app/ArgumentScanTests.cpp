/*
 * Pins down how the command line is searched for the preview flag and how the raw argument array
 * becomes a list. One table drives the search: each row runs as its own test and compares the
 * returned directory with the row's. A separate test covers the conversion.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/ArgumentScan.h"

namespace corvella {
namespace {

// The views point into string literals, so they stay valid for the whole run. GoogleTest uses
// `name` as a test-name suffix, so it must be unique and alphanumeric.
struct ScanCase {
    const char* name;
    std::vector<std::string_view> arguments;
    // Empty when no flag is followed by another argument.
    std::optional<std::string_view> previewDirectory;
};

class ArgumentScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ArgumentScanTest, ChoosesPreviewOnlyWhenTheFlagHasAFollower)
{
    EXPECT_EQ(previewOutputDirectory(GetParam().arguments), GetParam().previewDirectory);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentScanTest,
    ::testing::Values(
        ScanCase{"NoArguments", {"corvella"}, std::nullopt},
        ScanCase{"FlagWithDirectory", {"corvella", "--render-preview", "/tmp/out"}, "/tmp/out"},
        ScanCase{"FlagAfterOtherArguments", {"corvella", "-v", "x", "--render-preview", "out"}, "out"},
        ScanCase{"FlagLast", {"corvella", "--render-preview"}, std::nullopt},
        ScanCase{"FlagLastAfterOthers", {"corvella", "a", "--render-preview"}, std::nullopt},
        ScanCase{"FirstFlagWins", {"corvella", "--render-preview", "one", "--render-preview", "two"}, "one"},
        ScanCase{"FollowerTakenAsItIs", {"corvella", "--render-preview", "--render-preview"}, "--render-preview"},
        ScanCase{"OnlyTheExactFlag", {"corvella", "--render-preview=out", "--Render-Preview", "x"}, std::nullopt},
        ScanCase{"ProgramPathIsScanned", {"--render-preview", "dir"}, "dir"},
        ScanCase{"OtherArgumentsIgnored", {"corvella", "--verbose", "dir"}, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ArgumentListTest, KeepsEveryArgumentInOrder)
{
    // The count passed below must match this array's length.
    const char* argv[] = {"corvella", "--render-preview", "out dir"};
    EXPECT_EQ(argumentList(3, argv), (std::vector<std::string_view>{"corvella", "--render-preview", "out dir"}));
}

} // namespace
} // namespace corvella
