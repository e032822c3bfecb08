#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/HotKeyAction.h"

namespace corvella {
namespace {

constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

TEST(HotKeyAction, RawValuesAreTheIdsOneToSeven)
{
    EXPECT_EQ(hotKeyActionFromRawValue(0), std::nullopt);
    EXPECT_EQ(hotKeyActionFromRawValue(8), std::nullopt);
    std::uint32_t expectedId = 1;
    for (auto action : allHotKeyActions()) {
        EXPECT_EQ(id(action), expectedId);
        EXPECT_EQ(hotKeyActionFromRawValue(expectedId), action);
        ++expectedId;
    }
    EXPECT_EQ(expectedId, 8u);
}

TEST(HotKeyAction, DefaultBindingsUseControlOption)
{
    const auto bindings = defaultHotKeyBindings();
    ASSERT_EQ(bindings.size(), allHotKeyActions().size());
    const std::pair<HotKeyAction, KeyCombo> expected[] = {
        {HotKeyAction::tile, KeyCombo{22, controlOption}},
        {HotKeyAction::zoom, KeyCombo{6, controlOption}},
        {HotKeyAction::promote, KeyCombo{18, controlOption}},
        {HotKeyAction::rotate, KeyCombo{15, controlOption}},
        {HotKeyAction::rotateCounterClockwise, KeyCombo{15, 6656}},
        {HotKeyAction::cycleLayout, KeyCombo{37, controlOption}},
        {HotKeyAction::toggleAuto, KeyCombo{0, controlOption}},
    };
    for (const auto& [action, combo] : expected) {
        EXPECT_EQ(bindings.at(action), combo) << id(action);
    }
}

TEST(TileShortcutPreset, MatchingFallsBackToTheDefault)
{
    ASSERT_EQ(TileShortcutPreset::all().size(), 4u);
    EXPECT_EQ(TileShortcutPreset::matching("ctrl_opt_g").combo, (KeyCombo{5, controlOption}));
    EXPECT_EQ(TileShortcutPreset::matching(std::nullopt), TileShortcutPreset::defaultPreset());
    EXPECT_EQ(TileShortcutPreset::matching("ctrl_opt_x").id, "ctrl_opt_6");
    std::vector<std::string> labels;
    for (const auto& preset : TileShortcutPreset::all()) {
        labels.push_back(preset.label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Ctrl+Alt+6", "Ctrl+Alt+T", "Ctrl+Alt+G", "Ctrl+Alt+Return"}));
}

} // namespace
} // namespace corvella
