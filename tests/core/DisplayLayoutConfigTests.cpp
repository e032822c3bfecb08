/*
 * Checks a layout configuration: its defaults, what construction bounds, how equality works and
 * its JSON form. The constructor bounds the main ratio and passes gap and margin through, while
 * decoding passes all three through, so a decoded configuration can hold a ratio the constructor
 * would not produce. An absent outer margin means that the gap serves as margin, and equality and
 * JSON keep that state apart from a margin of the same size.
 */
#include "core/DisplayLayoutConfig.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

using ::testing::ElementsAre;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The keys come in the object's iteration order, which lets a test check the written order and not
// just the content.
std::vector<std::string> keysOf(const json::Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(DisplayLayoutConfigTest, DefaultsAreAdaptiveGridGap8LinkedMarginAndRatio055)
{
    const DisplayLayoutConfig config;
    EXPECT_EQ(config.preset, LayoutPreset::adaptiveGrid);
    EXPECT_EQ(config.gap, 8);
    EXPECT_EQ(config.outerMargin, std::nullopt);
    EXPECT_EQ(config.mainRatio, 0.55);
    EXPECT_EQ(config.effectiveOuterMargin(), 8);
}

TEST(DisplayLayoutConfigTest, EffectiveOuterMarginIsTheMarginWhenPresent)
{
    // A margin of 0 is present and wins over the gap of 12; absence, not zero, links the two.
    EXPECT_EQ(DisplayLayoutConfig(LayoutPreset::grid2x2, 12, 0.0).effectiveOuterMargin(), 0);
    EXPECT_EQ(DisplayLayoutConfig(LayoutPreset::grid2x2, 12, 20.0).effectiveOuterMargin(), 20);
    EXPECT_EQ(DisplayLayoutConfig(LayoutPreset::grid2x2, 12).effectiveOuterMargin(), 12);
}

TEST(DisplayLayoutConfigTest, ConstructionBoundsTheMainRatio)
{
    // The bounds are 0.4 and 0.75. NaN ends at the upper one, so it does not reach the stored
    // ratio.
    const std::pair<double, double> givenAndStored[] = {
        {0.3, 0.4}, {0.4, 0.4}, {0.55, 0.55}, {0.75, 0.75}, {0.9, 0.75}, {nan, 0.75}, {infinity, 0.75},
        {-infinity, 0.4},
    };
    for (const auto& [given, stored] : givenAndStored) {
        EXPECT_EQ(DisplayLayoutConfig(LayoutPreset::mainAndStack, 8, std::nullopt, given).mainRatio, stored) << given;
    }
}

TEST(DisplayLayoutConfigTest, ConstructionKeepsGapAndMarginAsGiven)
{
    // Neither -4 nor NaN is corrected here; Grid counts both as 0 when it computes cells.
    const DisplayLayoutConfig config(LayoutPreset::grid3x2, -4, nan, 0.6);
    EXPECT_EQ(config.preset, LayoutPreset::grid3x2);
    EXPECT_EQ(config.gap, -4);
    ASSERT_TRUE(config.outerMargin.has_value());
    EXPECT_TRUE(std::isnan(*config.outerMargin));
}

TEST(DisplayLayoutConfigTest, EqualityIsExact)
{
    const DisplayLayoutConfig linked(LayoutPreset::grid2x2, 8);
    EXPECT_EQ(linked, DisplayLayoutConfig(LayoutPreset::grid2x2, 8));
    // Both have an effective margin of 8, but the linked one follows a later change of the gap, so
    // they differ.
    EXPECT_NE(linked, DisplayLayoutConfig(LayoutPreset::grid2x2, 8, 8.0));
    EXPECT_NE(linked, DisplayLayoutConfig(LayoutPreset::grid3x2, 8));
    EXPECT_NE(linked, DisplayLayoutConfig(LayoutPreset::grid2x2, 8.5));
    EXPECT_NE(linked, DisplayLayoutConfig(LayoutPreset::grid2x2, 8, std::nullopt, 0.6));

    const DisplayLayoutConfig nanGap(LayoutPreset::grid2x2, nan);
    // NaN compares unequal to itself, so a configuration holding one does not even equal itself.
    EXPECT_NE(nanGap, nanGap);
    const DisplayLayoutConfig nanMargin(LayoutPreset::grid2x2, 8, nan);
    EXPECT_NE(nanMargin, nanMargin);
}

TEST(DisplayLayoutConfigTest, EncodesKeysInOrderAndLeavesOutAnAbsentMargin)
{
    const DisplayLayoutConfig linked(LayoutPreset::grid3x2, 6, std::nullopt, 0.5);
    EXPECT_THAT(keysOf(linked.toJson()), ElementsAre("preset", "gap", "mainRatio"));
    EXPECT_EQ(linked.toJson(), json::parse(R"({"preset":"grid3x2","gap":6,"mainRatio":0.5})"));

    const DisplayLayoutConfig withMargin(LayoutPreset::mainAndStack, 8, 12.0, 0.6);
    EXPECT_THAT(keysOf(withMargin.toJson()), ElementsAre("preset", "gap", "outerMargin", "mainRatio"));

    for (const DisplayLayoutConfig& config : {linked, withMargin}) {
        EXPECT_EQ(DisplayLayoutConfig::fromJson(config.toJson()), config);
    }
}

TEST(DisplayLayoutConfigTest, DecodingNeitherClampsNorDependsOnKeyOrder)
{
    // The keys stand in the reverse of the encoding order. The constructor would turn 0.9 into
    // 0.75; decoding leaves it.
    const auto decoded =
        DisplayLayoutConfig::fromJson(*json::parse(R"({"mainRatio":0.9,"outerMargin":3,"gap":4,"preset":"grid2x2"})"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->preset, LayoutPreset::grid2x2);
    EXPECT_EQ(decoded->gap, 4);
    EXPECT_EQ(decoded->outerMargin, 3.0);
    EXPECT_EQ(decoded->mainRatio, 0.9);
}

} // namespace
} // namespace corvella
