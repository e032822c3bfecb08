/*
 * Pins the numbers that identify the hot-key actions and the key combination each action has by
 * default. The numbers run from 1 without gaps and convert both ways, and a number outside the
 * range gives no action.
 */
#include <gtest/gtest.h>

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
    // The counter ends at 8 only if the loop met exactly seven actions, so adding one fails here.
    EXPECT_EQ(expectedId, 8u);
}

TEST(HotKeyAction, DefaultBindingsUseControlOption)
{
    const auto bindings = defaultHotKeyBindings();
    ASSERT_EQ(bindings.size(), allHotKeyActions().size());
    // Both rotations use key code 15, so their modifiers alone keep them apart.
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

} // namespace
} // namespace corvella
