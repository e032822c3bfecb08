/*
 * Checks how a preferred display is found among the connected screens and how rectangles are
 * turned from bottom-left to top-left coordinates. Named sample screens feed two parameter tables:
 * pinned preferences, looked up by uuid and then by name, and automatic ones, which go through
 * preferred names, external screens, the primary screen and finally the first. Selected screens
 * are compared by id. Further tests replace or probe the name comparison.
 */
#include "core/DisplaySelection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

// Takes the name before the uuid, while DisplayInfo's initialiser lists the uuid first. The same
// frame is used for both rectangles because the selection tests do not depend on geometry.
DisplayInfo screen(std::uint32_t id, std::string name, std::optional<std::string> uuid, bool builtIn = false,
                   bool primary = false)
{
    const Rect frame{0, 0, 1920, 1080};
    return {id, std::move(uuid), std::move(name), frame, frame, builtIn, primary};
}

std::optional<std::uint32_t> resolvedId(const DisplayPreference& preference, const std::vector<DisplayInfo>& screens)
{
    const auto resolved = DisplaySelection::resolve(preference, screens);
    return resolved ? std::optional{resolved->id} : std::nullopt;
}

const DisplayInfo builtIn = screen(1, "Built-in Retina Display", "B-UUID", true, true);
const DisplayInfo ultra = screen(2, "Ultra Monitor", "U-UUID");
const DisplayInfo studio = screen(3, "Studio Display", std::nullopt);
const DisplayInfo studioTwin = screen(4, "Studio Display", "T-UUID");

TEST(DisplayInfo, StableKeyIsTheUuidElseNameAndId)
{
    EXPECT_EQ(screen(2, "Studio Display", std::nullopt).stableKey(), "Studio Display#2");
    EXPECT_EQ(screen(2, "Studio Display", "37D8832A-2D66").stableKey(), "37D8832A-2D66");
    EXPECT_EQ(screen(2, "Studio Display", "").stableKey(), "");
    EXPECT_EQ(screen(4294967295U, "", std::nullopt).stableKey(), "#4294967295");
}

TEST(DisplaySelection, NoScreensResolveToNothing)
{
    EXPECT_EQ(DisplaySelection::resolve(DisplayPreference::automatic({"studio"}), {}), std::nullopt);
    EXPECT_EQ(DisplaySelection::resolve(DisplayPreference::pinned("U-UUID", "Ultra Monitor"), {}), std::nullopt);
}

struct PinnedCase {
    const char* name;
    std::optional<std::string> uuid;
    std::string displayName;
    std::optional<std::uint32_t> expected;
};

class DisplaySelectionPinned : public testing::TestWithParam<PinnedCase> {};

TEST_P(DisplaySelectionPinned, FindsByUuidThenByName)
{
    const auto& param = GetParam();
    // The list order matters: ultra stands before studioTwin, so asking for T-UUID with the name
    // Ultra Monitor gives 4 only if the uuid search covers the whole list before names are tried.
    const std::vector<DisplayInfo> screens{builtIn, studio, ultra, studioTwin};
    EXPECT_EQ(resolvedId(DisplayPreference::pinned(param.uuid, param.displayName), screens), param.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplaySelectionPinned,
    testing::Values(PinnedCase{"uuidWinsOverAnEarlierName", "T-UUID", "Ultra Monitor", 4},
                    PinnedCase{"newUuidFoundByName", "GONE", "Ultra Monitor", 2},
                    // Screen 3 has no uuid: skipped by the uuid step, found by name.
                    PinnedCase{"sameNameGivesTheFirstInListOrder", "GONE", "Studio Display", 3},
                    PinnedCase{"noUuidMatchesByName", std::nullopt, "Studio Display", 3},
                    PinnedCase{"uuidIsCaseSensitive", "t-uuid", "Nowhere", std::nullopt},
                    PinnedCase{"nameIsExact", std::nullopt, "studio display", std::nullopt},
                    PinnedCase{"neitherMatches", "GONE", "Nowhere", std::nullopt}),
    [](const auto& tested) { return tested.param.name; });

struct AutomaticCase {
    const char* name;
    std::vector<std::string> preferredNames;
    std::vector<DisplayInfo> screens;
    std::uint32_t expected;
};

class DisplaySelectionAutomatic : public testing::TestWithParam<AutomaticCase> {};

TEST_P(DisplaySelectionAutomatic, ChoosesByPreferredNameThenFallsBack)
{
    const auto& param = GetParam();
    EXPECT_EQ(resolvedId(DisplayPreference::automatic(param.preferredNames), param.screens), param.expected);
}

// With names studio then ultra and screens 1, 2, 3, the result is 3: the first name is tried on
// the screens before the second gets its turn. The name retina matches just the built-in screen,
// which is passed over, so the first external screen, 2, is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplaySelectionAutomatic,
    testing::Values(
        AutomaticCase{"noNamesGivesFirstExternal", {}, {builtIn, ultra, studio}, 2},
        AutomaticCase{"preferredOrderDecidesBeforeScreenOrder", {"studio", "ultra"}, {builtIn, ultra, studio}, 3},
        AutomaticCase{"secondNameUsedWhenFirstMatchesNothing", {"dell", "ULTRA"}, {studio, ultra}, 2},
        AutomaticCase{"builtInNeverChosenByName", {"retina"}, {builtIn, ultra}, 2},
        // Plain containment would match the empty text everywhere.
        AutomaticCase{"emptyNameMatchesNothing", {"", "studio"}, {ultra, studio}, 3},
        AutomaticCase{"onlyBuiltIn", {"studio"}, {builtIn}, 1},
        AutomaticCase{"noExternalGivesPrimary",
                      {},
                      {screen(5, "Side Panel", std::nullopt, true), builtIn},
                      1},
        AutomaticCase{"noExternalNoPrimaryGivesFirst",
                      {},
                      {screen(5, "Side Panel", std::nullopt, true), screen(6, "Lid", std::nullopt, true)},
                      5}),
    [](const auto& tested) { return tested.param.name; });

TEST(DisplaySelection, NameComparisonIsInjected)
{
    const std::vector<DisplayInfo> screens{ultra, studio};
    const auto exactOnly = [](std::string_view haystack, std::string_view needle) { return haystack == needle; };
    const auto preference = DisplayPreference::automatic({"Studio", "Studio Display"});
    std::vector<std::pair<std::string, std::string>> asked;
    const auto recording = [&](std::string_view haystack, std::string_view needle) {
        // Builds owned strings, because the views need not outlive the call.
        asked.emplace_back(haystack, needle);
        return exactOnly(haystack, needle);
    };
    const auto resolved = DisplaySelection::resolve(preference, screens, recording);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->id, 3U);
    // The expected calls fix the nesting and the argument order: names outside, screens inside,
    // the screen's name first. The match on the fourth call is screen 3.
    EXPECT_THAT(asked, testing::ElementsAre(testing::Pair("Ultra Monitor", "Studio"),
                                            testing::Pair("Studio Display", "Studio"),
                                            testing::Pair("Ultra Monitor", "Studio Display"),
                                            testing::Pair("Studio Display", "Studio Display")));
}

TEST(DisplaySelection, DefaultComparisonFoldsAsciiCaseOnly)
{
    using DisplaySelection::containsIgnoringAsciiCase;
    EXPECT_TRUE(containsIgnoringAsciiCase("Studio Display", "studio"));
    EXPECT_TRUE(containsIgnoringAsciiCase("LG UltraFine", "ULTRAFINE"));
    EXPECT_TRUE(containsIgnoringAsciiCase("Studio Display", "o D"));
    EXPECT_FALSE(containsIgnoringAsciiCase("Studio", "Studio Display"));
    // The two letters differ in their second byte, 89 against A9 in hexadecimal, which ASCII
    // folding leaves alone. The literals are split because c is a hex digit and would be read into
    // the escape.
    EXPECT_FALSE(containsIgnoringAsciiCase("\xC3\x89" "cran", "\xC3\xA9" "cran"));  // "Écran" vs "écran"
}

TEST(DisplaySelection, TopLeftRectFlipsAgainstThePrimaryFrame)
{
    const Rect primary{0, 0, 2560, 1440};
    using DisplaySelection::topLeftRect;
    EXPECT_EQ(topLeftRect({0, 0, 2560, 1415}, primary), (Rect{0, 25, 2560, 1415}));
    EXPECT_EQ(topLeftRect({0, 1440, 1920, 1080}, primary), (Rect{0, -1080, 1920, 1080}));
    EXPECT_EQ(topLeftRect({2560, 340, 1920, 1100}, primary), (Rect{2560, 0, 1920, 1100}));
    // The new y is the primary's top edge minus the rectangle's top edge: 100 + 1000 = 1100 less
    // 200 + 400 = 600 gives 500. A primary that does not start at 0 must be counted in.
    EXPECT_EQ(topLeftRect({100, 200, 300, 400}, {0, 100, 1000, 1000}), (Rect{100, 500, 300, 400}));
    // Negative sizes are normalised first: x is 400 - 300 = 100, the top edge stays at 600, and y
    // becomes 1440 - 600 = 840.
    EXPECT_EQ(topLeftRect({400, 600, -300, -400}, primary), (Rect{100, 840, 300, 400}));
    // x and the size are kept exactly, not recomputed from the edges.
    EXPECT_EQ(topLeftRect({0.1, 0, 0.2, 0.3}, primary), (Rect{0.1, 1440 - 0.3, 0.2, 0.3}));
    // 1e300 + 25 rounds back to 1e300, so a width recomputed from the edges would be 0.
    EXPECT_EQ(topLeftRect({1e300, 0, 25, 10}, primary), (Rect{1e300, 1430, 25, 10}));
}

} // namespace
} // namespace corvella
