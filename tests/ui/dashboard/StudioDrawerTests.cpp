/*
 * Tests the studio drawer as a two-way link: taps must reach the delegate as requests, and what
 * the controls show must come from the store. The delegate here records the requests without
 * carrying them out, so a test that needs the outcome of a request sets it in the store itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "DashboardTestSupport.h"
#include "ui/dashboard/StudioDrawerView.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

class StudioDrawer : public DashboardTest {
protected:
    StudioDrawer() { store->setShowStudioDrawer(true); }
};

TEST_F(StudioDrawer, PickersSendTheTappedOptionsValue)
{
    // Unlinks the margin first because the edge picker is hidden while the margin is linked.
    store->setOuterMarginLinked(false);
    const auto view = makeView();
    StudioDrawerView& drawer = view->drawer();

    tapOption(drawer.menuBarPicker(), MenuBarIconStyle::statusDot);
    tapOption(drawer.raisePicker(), false);
    tapOption(drawer.outerEdgePicker(), true);
    // The picker's options are whole percentages, but the delegate gets a fraction: 55 is sent as
    // 0.55.
    tapOption(drawer.mainSplitPicker(), std::int64_t{55});
    tapOption(drawer.mainSplitPicker(), std::int64_t{62});
    tapOption(drawer.edgePicker(), std::int64_t{16});

    EXPECT_EQ(delegate.calls,
              (Calls{"triggerSetMenuBarStyle(statusDot)", "triggerSetRaiseOnManualTile(false)",
                     "triggerSetOuterMarginLinked(true)", "triggerSetMainRatio(0.55)", "triggerSetMainRatio(0.62)",
                     "triggerSetOuterMargin(16)"}));
}

TEST_F(StudioDrawer, TheSelectedOptionIsSentAgain)
{
    const auto view = makeView();

    // Both taps hit the option already selected. A picker that reported only changes would send
    // nothing here.
    tapOption(view->drawer().outerEdgePicker(), true);
    tapOption(view->drawer().menuBarPicker(), MenuBarIconStyle::liveGrid);

    EXPECT_EQ(delegate.calls, (Calls{"triggerSetOuterMarginLinked(true)", "triggerSetMenuBarStyle(liveGrid)"}));
}

TEST_F(StudioDrawer, MainSplitSelectsTheRoundedPercentageOrNothing)
{
    const auto view = makeView();
    GlassSegmentedPicker<std::int64_t>& split = view->drawer().mainSplitPicker();
    EXPECT_EQ(split.selectedIndex(), 1);

    // Neither ratio has an option: 0.6 is 60 percent, and 0.625 is 62.5, which must not fall to
    // 62. Cutting off the fraction would wrongly select that option.
    for (const double unmatched : {0.6, 0.625}) {
        store->setMainRatio(unmatched);
        EXPECT_EQ(split.selectedIndex(), std::nullopt) << unmatched;
    }
    // 61.8 percent rounds up to 62, the option at index 2, so the golden ratio shows as selected
    // though it is not exactly 0.62.
    store->setMainRatio(0.618);
    EXPECT_EQ(split.selectedIndex(), 2);
}

TEST_F(StudioDrawer, SwitchesAndTheProfileButtonSendTheNegationOfWhatTheyShow)
{
    // Starts one switch off and leaves the other on, so the negation is seen in both directions.
    store->setShowSlotFlash(false);
    const auto view = makeView();
    StudioDrawerView& drawer = view->drawer();

    clickCentre(drawer.hudSwitch());
    clickCentre(drawer.badgesSwitch());
    clickCentre(drawer.profileButton());
    // The first click did not change the store, so the profile has to be set here before the
    // second click can ask for its removal.
    store->setActiveDisplayHasCustomProfile(true);
    clickCentre(drawer.profileButton());

    EXPECT_EQ(delegate.calls, (Calls{"triggerSetShowHUDFeedback(false)", "triggerSetShowSlotFlash(true)",
                                     "triggerTogglePerDisplayProfile(true)", "triggerTogglePerDisplayProfile(false)"}));
    // The switches show the store, not the taps.
    EXPECT_TRUE(drawer.hudSwitch().isOn());
    EXPECT_FALSE(drawer.badgesSwitch().isOn());
}

TEST_F(StudioDrawer, ProfileButtonNamesTheDisplayOnceItHasItsOwnProfile)
{
    const auto view = makeView(ColorScheme::light);
    PlainButton& profile = view->drawer().profileButton();
    EXPECT_EQ(profile.text(), QStringLiteral("Save per-display profile"));
    EXPECT_EQ(profile.look().symbol, "pin");
    EXPECT_EQ(profile.look().foreground, SystemColors::secondary(ColorScheme::light));

    store->setActiveDisplayHasCustomProfile(true);

    EXPECT_EQ(profile.text(), QStringLiteral("Custom on Studio Display"));
    EXPECT_EQ(profile.look().symbol, "pin.fill");
    EXPECT_EQ(profile.look().foreground, CorvellaPalette::accentTextBlue(ColorScheme::light));

    // Without an active display there is nothing to save a profile for, so the button goes away.
    store->setActiveDisplay(std::nullopt);
    EXPECT_TRUE(profile.isHidden());
}

TEST_F(StudioDrawer, ACustomOuterMarginPutsTheEdgePickerInPlaceOfTheSwitches)
{
    const auto view = makeView();
    StudioDrawerView& drawer = view->drawer();
    EXPECT_FALSE(drawer.feedbackGroup().isHidden());
    EXPECT_TRUE(drawer.edgeGroup().isHidden());

    // The linked flag decides which group is visible. The margin of 24 then has to appear as the
    // picker's selection.
    store->setOuterMarginLinked(false);
    store->setOuterMargin(24);

    EXPECT_TRUE(drawer.feedbackGroup().isHidden());
    EXPECT_FALSE(drawer.edgeGroup().isHidden());
    EXPECT_EQ(drawer.edgePicker().selection(), 24);
}

TEST_F(StudioDrawer, WithoutADelegateEveryControlDoesNothing)
{
    // The recorder still exists but is detached from the store, so an empty call list shows that
    // nothing reached it, and the taps must not crash either.
    store->setDelegate(nullptr);
    const auto view = makeView();
    StudioDrawerView& drawer = view->drawer();

    tapOption(drawer.menuBarPicker(), MenuBarIconStyle::minimal);
    tapOption(drawer.mainSplitPicker(), std::int64_t{70});
    clickCentre(drawer.hudSwitch());
    clickCentre(drawer.profileButton());

    EXPECT_TRUE(delegate.calls.empty());
}

} // namespace
} // namespace corvella::test
