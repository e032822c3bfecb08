/*
 * Clicks the dashboard footer's controls and checks two directions separately: what a click sends
 * to the recording delegate, and what the controls show when the store changes. A click is
 * expected to leave the shown state alone, so a test that wants a new state sets it on the store
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "DashboardTestSupport.h"
#include "ui/dashboard/DashboardFooterView.h"
#include "ui/design/GlassSwitch.h"

namespace corvella::test {
namespace {

using Footer = DashboardTest;

TEST_F(Footer, GapPickerSendsTheOptionInPointsAndShowsOnlyAMatchingGap)
{
    const auto view = makeView();
    DashboardFooterView& footer = view->footer();
    EXPECT_EQ(footer.gapPicker().selectedIndex(), 2);

    tapOption(footer.gapPicker(), std::int64_t{12});
    tapOption(footer.gapPicker(), std::int64_t{8});
    // No option equals 6, so the picker has to show no selection at all, not the nearest option
    // and not the last one tapped.
    store->setGapSize(6);

    EXPECT_EQ(delegate.calls, (Calls{"triggerSelectGap(12)", "triggerSelectGap(8)"}));
    EXPECT_EQ(footer.gapPicker().selectedIndex(), std::nullopt);
}

TEST_F(Footer, SwitchesSendTheNegationAndShowOnlyTheStore)
{
    store->setLaunchAtLogin(true);
    const auto view = makeView();
    DashboardFooterView& footer = view->footer();

    clickCentre(footer.automaticSwitch());
    clickCentre(footer.loginSwitch());

    // Both switches start on, so the negation sent is false, and both must still read on because
    // the store was not changed.
    EXPECT_EQ(delegate.calls, (Calls{"triggerSetAutomatic(false)", "triggerSetLaunchAtLogin(false)"}));
    EXPECT_TRUE(footer.automaticSwitch().isOn());
    EXPECT_TRUE(footer.loginSwitch().isOn());

    // No settle() follows: the switch has to follow the store within this call.
    store->setIsAutomatic(false);
    EXPECT_FALSE(footer.automaticSwitch().isOn());
}

TEST_F(Footer, SettingsOpensOnTheCurrentPaneAndQuitQuits)
{
    const auto view = makeView();

    clickCentre(view->footer().settingsButton());
    clickCentre(view->footer().quitButton());

    EXPECT_EQ(delegate.calls, (Calls{"triggerOpenSettings(none)", "triggerQuit()"}));
    EXPECT_EQ(view->footer().settingsButton().toolTip(), QStringLiteral("Open Corvella Settings (Ctrl+,)"));
}

TEST_F(Footer, WithoutADelegateEveryControlDoesNothing)
{
    // Detached before the view is built, so the clicks below run against a null delegate.
    store->setDelegate(nullptr);
    const auto view = makeView();
    DashboardFooterView& footer = view->footer();

    tapOption(footer.gapPicker(), std::int64_t{0});
    clickCentre(footer.automaticSwitch());
    clickCentre(footer.settingsButton());
    clickCentre(footer.quitButton());

    EXPECT_TRUE(delegate.calls.empty());
}

} // namespace
} // namespace corvella::test
