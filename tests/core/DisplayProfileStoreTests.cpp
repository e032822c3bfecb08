/*
 * Checks the store that maps display keys to layout configurations: lookup with a fallback,
 * editing through setProfile, equality and the JSON round trip. The tests share a constant store
 * with one profile, and those that edit work on a copy.
 */
#include "core/DisplayProfileStore.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

class DisplayProfileStoreTest : public ::testing::Test {
protected:
    // The fallback differs from the studio profile in preset, gap, margin and ratio, so a lookup
    // that returns the wrong one cannot pass.
    const DisplayLayoutConfig fallback{LayoutPreset::adaptiveGrid, 10};
    const DisplayLayoutConfig studio{LayoutPreset::mainAndStack, 8, 12.0, 0.6};
    const DisplayProfileStore store{{{"Studio Display#2", studio}}};
};

TEST_F(DisplayProfileStoreTest, ResolvesTheProfileOfAKnownKeyOnly)
{
    EXPECT_EQ(store.resolvedConfig("Studio Display#2", fallback), studio);
    EXPECT_EQ(store.resolvedConfig("Other#3", fallback), fallback);
    EXPECT_EQ(store.resolvedConfig(std::nullopt, fallback), fallback);
    EXPECT_EQ(DisplayProfileStore{}.resolvedConfig("Studio Display#2", fallback), fallback);

    EXPECT_TRUE(store.hasCustomProfile("Studio Display#2"));
    EXPECT_FALSE(store.hasCustomProfile("Other#3"));
    EXPECT_FALSE(store.hasCustomProfile(std::nullopt));
}

TEST_F(DisplayProfileStoreTest, SettingReplacesAndNoneRemoves)
{
    DisplayProfileStore edited = store;
    edited.setProfile(fallback, "Other#3");
    // The second call with the same key replaces the first, so the size is 2 and not 3.
    edited.setProfile(DisplayLayoutConfig(LayoutPreset::grid2x2), "Other#3");
    EXPECT_EQ(edited.profiles.size(), 2U);
    EXPECT_EQ(edited.resolvedConfig("Other#3", fallback), DisplayLayoutConfig(LayoutPreset::grid2x2));

    // Passing nullopt erases the entry, which makes the copy equal to the untouched store again.
    // For a key that is not there it changes nothing.
    edited.setProfile(std::nullopt, "Other#3");
    EXPECT_EQ(edited, store);
    edited.setProfile(std::nullopt, "Missing#9");
    EXPECT_EQ(edited, store);
}

TEST_F(DisplayProfileStoreTest, EqualityComparesKeysAndConfigurations)
{
    // The unequal stores depart from this one in a single respect each: the key, the
    // configuration, or having no entry.
    EXPECT_EQ(store, (DisplayProfileStore{{{"Studio Display#2", studio}}}));
    EXPECT_NE(store, (DisplayProfileStore{{{"Studio Display#3", studio}}}));
    EXPECT_NE(store, (DisplayProfileStore{{{"Studio Display#2", fallback}}}));
    EXPECT_NE(store, DisplayProfileStore{});
}

TEST_F(DisplayProfileStoreTest, JsonFormNestsProfilesByDisplayKey)
{
    const auto example = json::parse(
        R"({"profiles":{"Studio Display#2":{"preset":"mainAndStack","gap":8,"outerMargin":12,"mainRatio":0.6}}})");
    EXPECT_EQ(store.toJson(), example);
    EXPECT_EQ(DisplayProfileStore::fromJson(*example), store);
    EXPECT_EQ(DisplayProfileStore{}.encode(), R"({"profiles":{}})");
}

TEST_F(DisplayProfileStoreTest, TextRoundTripGivesAnEqualStore)
{
    DisplayProfileStore several = store;
    several.setProfile(fallback, "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    // The margin of 0.0 must come back as present, not as absent, and 0.4 is the lowest ratio the
    // constructor keeps.
    several.setProfile(DisplayLayoutConfig(LayoutPreset::grid3x2, 0.5, 0.0, 0.4), "");
    const auto text = several.encode();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(DisplayProfileStore::decode(*text), several);
}

} // namespace
} // namespace corvella
