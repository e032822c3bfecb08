/*
 * Checks the list of tile shortcut presets: its size, its order by label, and the lookup by id,
 * which gives the default preset when the id is absent or unknown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/TileShortcutPreset.h"

namespace corvella {
namespace {

constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

TEST(TileShortcutPreset, MatchingFallsBackToTheDefault)
{
    ASSERT_EQ(TileShortcutPreset::all().size(), 4u);
    EXPECT_EQ(TileShortcutPreset::matching("ctrl_opt_g").combo, (KeyCombo{5, controlOption}));
    EXPECT_EQ(TileShortcutPreset::matching(std::nullopt), TileShortcutPreset::defaultPreset());
    // An id that matches no preset is treated like no id at all, so the caller always gets a
    // usable combination.
    EXPECT_EQ(TileShortcutPreset::matching("ctrl_opt_x").id, "ctrl_opt_6");
    std::vector<std::string> labels;
    for (const auto& preset : TileShortcutPreset::all()) {
        labels.push_back(preset.label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Ctrl+Alt+6", "Ctrl+Alt+T", "Ctrl+Alt+G", "Ctrl+Alt+Return"}));
}

} // namespace
} // namespace corvella
