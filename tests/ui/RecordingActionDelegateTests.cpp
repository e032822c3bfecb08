/*
 * Checks that the recording delegate writes the expected line for a range of argument types, and
 * that its callback runs while the command is still in progress. The first test calls the delegate
 * directly, the second goes through a store that points to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingActionDelegate.h"
#include "state/CorvellaStore.h"

namespace corvella {
namespace {

// The commands are picked to reach different text() overloads: an absent optional, whole numbers,
// a fraction, text, raw-value enumerations, a hot-key action with its combination, and a bool.
TEST(RecordingActionDelegate, RecordsEachCommandWithItsArgumentsAsOneLine)
{
    testing::RecordingActionDelegate delegate;
    delegate.tileNow();
    delegate.toggleZoom(std::nullopt);
    delegate.triggerSwapSlots(101, 104);
    delegate.triggerSetMainRatio(0.55);
    delegate.triggerChoosePinnedDisplay(std::nullopt, "Studio Display");
    delegate.triggerSetViewMode(PopoverViewMode::bento);
    delegate.triggerSetShortcut(HotKeyAction::rotateCounterClockwise, KeyCombo{15, 6656});
    delegate.triggerOpenSettings(SettingsTab::displays);
    delegate.triggerSetShowHUDFeedback(false);

    EXPECT_EQ(delegate.calls, (std::vector<std::string>{
                                  "tileNow()",
                                  "toggleZoom(none)",
                                  "triggerSwapSlots(101, 104)",
                                  "triggerSetMainRatio(0.55)",
                                  "triggerChoosePinnedDisplay(none, Studio Display)",
                                  "triggerSetViewMode(bento)",
                                  "triggerSetShortcut(rotateCounterClockwise, KeyCombo(15, 6656))",
                                  "triggerOpenSettings(displays)",
                                  "triggerSetShowHUDFeedback(false)",
                              }));
}

TEST(RecordingActionDelegate, RunsTheTestsCodeInsideTheCommand)
{
    const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
    testing::RecordingActionDelegate delegate;
    store->setDelegate(&delegate);
    std::size_t slotsSeenInside = 0;
    delegate.onCall = [&](const std::string& call) {
        // Read before the slots are cleared, so 6 shows that the callback met the sample still
        // unchanged.
        slotsSeenInside = store->slots().size();
        if (call == "triggerFocusWindow(101)") {
            store->setSlots({});
        }
    };

    store->delegate()->triggerFocusWindow(101);

    EXPECT_EQ(slotsSeenInside, 6u);
    EXPECT_TRUE(store->slots().empty());
    // One line only: emptying the store from the callback sent no further command.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"triggerFocusWindow(101)"});
}

} // namespace
} // namespace corvella
