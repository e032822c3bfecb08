/*
 * Pins the texts, capacity, cycling order and JSON form of the layout presets. One table in
 * listing order drives most checks, so a new preset needs a row at its place in that order and a
 * changed successor in the row before it. The remaining tests feed near misses to the two
 * decoders, which must answer with an empty optional.
 */
#include "core/LayoutPreset.h"

#include <iterator>

#include <gtest/gtest.h>

#include "core/Grid.h"

namespace corvella {
namespace {

struct PresetRow {
    LayoutPreset preset;
    const char* raw;
    const char* title;
    const char* shortTitle;
    const char* subtitle;
    int capacity;
    // Follows the listing order and wraps around: the last row leads back to adaptiveGrid.
    LayoutPreset next;
};

TEST(LayoutPresetTest, TextsCapacityAndCyclingFollowTheListingOrder)
{
    const PresetRow rows[] = {
        {LayoutPreset::adaptiveGrid, "adaptiveGrid", "Adaptive Grid", "Auto", "Adapts to display width & orientation",
         6, LayoutPreset::grid3x2},
        {LayoutPreset::grid3x2, "grid3x2", "Grid (3\u00D7" "2)", "3\u00D7" "2", "Up to 6 equal panes in 3\u00D7" "2", 6,
         LayoutPreset::grid2x2},
        {LayoutPreset::grid2x2, "grid2x2", "Grid (2\u00D7" "2)", "2\u00D7" "2", "Up to 4 large panes in 2\u00D7" "2", 4,
         LayoutPreset::mainAndStack},
        {LayoutPreset::mainAndStack, "mainAndStack", "Main + Stack", "Main", "Primary pane with stacked sidebar", 6,
         LayoutPreset::adaptiveGrid},
    };
    // Fails at once if the sizes differ, since the loop indexes both lists with one counter.
    ASSERT_EQ(allLayoutPresets.size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const PresetRow& row = rows[index];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allLayoutPresets[index], row.preset);
        EXPECT_EQ(rawValue(row.preset), row.raw);
        // The id and the raw value are the same string.
        EXPECT_EQ(id(row.preset), row.raw);
        EXPECT_EQ(title(row.preset), row.title);
        EXPECT_EQ(shortTitle(row.preset), row.shortTitle);
        EXPECT_EQ(subtitle(row.preset), row.subtitle);
        EXPECT_EQ(capacity(row.preset), row.capacity);
        EXPECT_EQ(next(row.preset), row.next);
        EXPECT_EQ(layoutPresetFromRawValue(row.raw), row.preset);
    }
    // Ties the 6 in the table to the grid's own limit.
    EXPECT_EQ(Grid::capacity, 6);
}

TEST(LayoutPresetTest, RawValuesMatchExactlyAndCaseSensitively)
{
    // Letter case, an inner space and an empty string each prevent a match.
    for (const char* raw : {"AdaptiveGrid", "grid3X2", "MAINANDSTACK", "grid 2x2", "", "grid4x4"}) {
        EXPECT_EQ(layoutPresetFromRawValue(raw), std::nullopt) << raw;
    }
}

TEST(LayoutPresetTest, JsonFormIsTheRawString)
{
    EXPECT_EQ(toJson(LayoutPreset::mainAndStack), json::Json("mainAndStack"));
    EXPECT_EQ(layoutPresetFromJson(json::Json("grid2x2")), LayoutPreset::grid2x2);
    // The array holds a valid raw value, yet is refused because it is not itself a string.
    for (const json::Json& value : {json::Json("Grid2x2"), json::Json(2), json::Json(nullptr),
                                    json::Json::array({"grid2x2"}), json::Json(true)}) {
        EXPECT_EQ(layoutPresetFromJson(value), std::nullopt) << value.dump();
    }
}

} // namespace
} // namespace corvella
