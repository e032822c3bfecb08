/*
 * Checks the general settings pane, first its text functions without any widget, then a shown pane
 * on a sample store. Clicks send requests to the recording delegate, and the tests set the store
 * to play the answer, after which captions and buttons have to follow at once. The armed state of
 * the reset button is different: the pane keeps it itself between two clicks, without the store or
 * the delegate.
 */
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"

#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/GeneralSettingsPane.h"
#include "ui/settings/SettingsToggleRow.h"

namespace corvella {
namespace {

using Calls = std::vector<std::string>;

TEST(GeneralSettingsPaneTextTest, TheUpdateCaptionFollowsTheStatus)
{
    // The version passed in is used only while idle. The other states bring their own text:
    // UpToDate with 1.3.9 shows v1.3.9 although 1.4.0 is passed, and a failure shows its message
    // unchanged.
    const struct {
        UpdateCheckStatus status;
        const char* caption;
    } cases[] = {
        {{UpdateCheckStatus::Idle{}}, "Current version: v1.4.0"},
        {{UpdateCheckStatus::Checking{}}, "Checking for updates…"},
        {{UpdateCheckStatus::UpToDate{"1.3.9"}}, "Corvella v1.3.9 is up to date."},
        {{UpdateCheckStatus::Available{"2.0", "https://example.com/2.0", "notes"}},
         "Corvella v2.0 is available to download."},
        {{UpdateCheckStatus::Failed{"Offline or update server unreachable."}}, "Offline or update server unreachable."},
    };
    for (const auto& testCase : cases) {
        // Decoding as UTF-8 keeps the ellipsis in the checking caption whole.
        EXPECT_EQ(GeneralSettingsPane::updateStatusCaption(testCase.status, "1.4.0"),
                  QString::fromUtf8(testCase.caption));
    }
}

TEST(GeneralSettingsPaneTextTest, OneObservedProcessIsSingular)
{
    // Only 1 takes the singular; 0 is plural, like 2.
    EXPECT_EQ(GeneralSettingsPane::observerSentence(1),
              QStringLiteral("Event-driven window observer active across 1 running app process."));
    EXPECT_EQ(GeneralSettingsPane::observerSentence(0),
              QStringLiteral("Event-driven window observer active across 0 running app processes."));
    EXPECT_EQ(GeneralSettingsPane::observerSentence(2),
              QStringLiteral("Event-driven window observer active across 2 running app processes."));
}

class GeneralSettingsPaneTest : public ::testing::Test {
protected:
    GeneralSettingsPaneTest() { test::showPane(pane); }

    // The pane comes last because it refers to the store, which has to be there before it and
    // outlive it.
    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    CorvellaStore& store = *sample.store;
    GeneralSettingsPane pane{store, ColorScheme::light};
};

TEST_F(GeneralSettingsPaneTest, TheUpdateButtonChecksWaitsAndOffersTheDownload)
{
    EXPECT_EQ(pane.updateCaption(), QStringLiteral("Current version: v1.0.0"));
    // This only sends the request. The status stays idle until the test sets it, as the update
    // check would.
    test::clickCenter(pane.updateButton());

    store.setUpdateStatus({UpdateCheckStatus::Checking{}});
    EXPECT_EQ(pane.updateButton().text(), QStringLiteral("Checking…"));
    EXPECT_FALSE(pane.updateButton().isEnabled());
    // A click on the disabled button must not start a second check; the list at the end holds just
    // one.
    test::clickCenter(pane.updateButton());

    store.setUpdateStatus({UpdateCheckStatus::Available{"2.1", "https://example.com/corvella-2.1.tar.gz", {}}});
    // The two buttons take turns: while a download is on offer, the check button is hidden.
    EXPECT_TRUE(pane.updateButton().isHidden());
    ASSERT_FALSE(pane.downloadButton().isHidden());
    EXPECT_EQ(pane.downloadButton().text(), QStringLiteral("Download v2.1"));
    test::clickCenter(pane.downloadButton());

    // A failure brings the check button back, enabled, so that the user can try again.
    store.setUpdateStatus({UpdateCheckStatus::Failed{"Could not load update feed."}});
    EXPECT_TRUE(pane.downloadButton().isHidden());
    EXPECT_EQ(pane.updateButton().text(), QStringLiteral("Check for Updates"));
    EXPECT_TRUE(pane.updateButton().isEnabled());
    EXPECT_EQ(pane.updateCaption(), QStringLiteral("Could not load update feed."));

    // Three clicks reached the buttons, but the one made during the check sent nothing. The
    // download request carries the address from the status as it was given.
    EXPECT_EQ(
        sample.delegate.calls,
        (Calls{"triggerCheckForUpdates()", "triggerOpenUpdateDownload(https://example.com/corvella-2.1.tar.gz)"}));
}

TEST_F(GeneralSettingsPaneTest, TheHealthRowFollowsTrust)
{
    store.setActiveObserverCount(3);
    EXPECT_EQ(pane.accessibilityTitle(), QStringLiteral("Window Manager Running"));
    EXPECT_EQ(pane.accessibilityDetail(),
              QStringLiteral("Event-driven window observer active across 3 running app processes."));
    // One button serves both states: it tests the HUD while trusted and asks for access otherwise.
    EXPECT_EQ(pane.accessibilityButton().text(), QStringLiteral("Test HUD"));
    test::clickCenter(pane.accessibilityButton());

    // The observer count is still 3, but without a window manager the detail gives advice in place
    // of the count.
    store.setIsTrusted(false);
    EXPECT_EQ(pane.accessibilityTitle(), QStringLiteral("No Window Manager Running"));
    EXPECT_EQ(pane.accessibilityDetail(),
              QStringLiteral("Start an EWMH window manager to arrange app windows."));
    EXPECT_EQ(pane.accessibilityButton().text(), QStringLiteral("Check Again"));
    test::clickCenter(pane.accessibilityButton());

    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerTestHUD()", "requestAccess()"}));
}

TEST_F(GeneralSettingsPaneTest, ResetTakesTwoClicks)
{
    EXPECT_EQ(pane.resetButton().text(), QStringLiteral("Reset All…"));
    test::clickCenter(pane.resetButton());
    EXPECT_TRUE(pane.isResetArmed());
    EXPECT_EQ(pane.resetButton().text(), QStringLiteral("Confirm Reset"));
    // The first click only arms the button and must not reset anything yet.
    EXPECT_EQ(sample.delegate.calls, Calls{});

    // Starts as true so that the check below also fails if the callback never runs.
    bool armedDuringReset = true;
    // Runs inside the second click, so it sees the pane while the request is being handled: the
    // button has to be disarmed before the delegate is called.
    sample.delegate.onCall = [this, &armedDuringReset](const std::string&) { armedDuringReset = pane.isResetArmed(); };
    test::clickCenter(pane.resetButton());

    EXPECT_FALSE(armedDuringReset);
    EXPECT_EQ(pane.resetButton().text(), QStringLiteral("Reset All…"));
    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerResetAllPreferences()"}));
}

TEST_F(GeneralSettingsPaneTest, SystemControlsSendTheirChoice)
{
    // Sets a known start, so that the click on the switch has to ask for true.
    store.setLaunchAtLogin(false);
    test::clickCenter(pane.welcomeButton());
    test::clickCenter(pane.launchAtLoginRow().glassSwitch());
    // The pane counter is on in the sample, so its switch asks for false.
    test::clickCenter(pane.paneCounterRow().glassSwitch());
    // Clicks each of the three segments in turn: 0 is liveGrid, 1 is statusDot and 2 is minimal.
    for (int index = 0; index < 3; ++index) {
        test::clickSegment(pane.menuBarStylePicker(), index, 3);
    }
    store.setMenuBarStyle(MenuBarIconStyle::minimal);

    // The stored style minimal has to show as segment 2, the same place that sends it.
    EXPECT_EQ(pane.menuBarStylePicker().selectedIndex(), 2);
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerOpenOnboarding()", "triggerSetLaunchAtLogin(true)", "triggerSetShowMenuBarCount(false)",
                     "triggerSetMenuBarStyle(liveGrid)", "triggerSetMenuBarStyle(statusDot)",
                     "triggerSetMenuBarStyle(minimal)"}));
}

TEST_F(GeneralSettingsPaneTest, WithoutADelegateOnlyTheResetArmsAndDisarms)
{
    // Taken away after the pane was built, so each control has to cope with a delegate that is
    // gone by the time of the click.
    store.setDelegate(nullptr);

    test::clickCenter(pane.welcomeButton());
    test::clickCenter(pane.updateButton());
    test::clickCenter(pane.accessibilityButton());
    test::clickCenter(pane.launchAtLoginRow().glassSwitch());
    test::clickCenter(pane.resetButton());
    // Arming is the pane's own state, so it works with no delegate.
    EXPECT_TRUE(pane.isResetArmed());
    test::clickCenter(pane.resetButton());

    // The second click disarms the button even though there is nobody to send the reset to.
    EXPECT_FALSE(pane.isResetArmed());
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

} // namespace
} // namespace corvella
