/*
 * Drives the controller's general actions (automatic tiling, launch at login, view mode, icon and
 * feedback switches, onboarding, reset, test HUD, relaunch) against a simulated desktop. A test
 * prepares windows, stored defaults and desktop state, launches, calls one or more triggers, and
 * then compares the stored defaults, the store and what the recording overlay, popover and status
 * item received. State that the launch should pick up has to be set before launching. Work left
 * pending by a trigger runs in finishWork(), whose result the tests compare with the expected
 * number of jobs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../windows/CapturedLog.h"
#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The name reappears in the subtitles TestHUD expects, and the uuid is the key of the profile
// ResetAll stores, so changing either here breaks those tests.
const Screen studioDisplay{
    .displayNumber = 1,
    .name = "Studio Display",
    .frame = {0, 0, 2560, 1440},
    .visibleFrame = {0, 0, 2560, 1415},
    .uuid = std::string("37D8832A-2D66-02CA-B9F7-8F30A301B230"),
};

class GeneralActionTest : public ControllerTest {
protected:
    // Stores both flags before launch() so the controller starts with them. Tests that need other
    // defaults or windows at launch set them before calling this; settleLaunch() then gets the
    // launch's own work out of the way of later checks.
    void launchOnboarded(bool automatic = false)
    {
        markOnboarded();
        defaults.set("AutomaticTiling", automatic);
        launch();
        settleLaunch();
    }

    // Gives all windows to one new terminal process and staggers them, so no two share a frame:
    // index 0 starts at (100, 100), index 1 at (140, 130). A count of 0 still adds the terminal
    // and returns an empty list.
    std::vector<std::uint32_t> addTerminalWindows(int count)
    {
        const auto pid = addTerminal();
        std::vector<std::uint32_t> windows;
        for (int index = 0; index < count; ++index) {
            windows.push_back(addWindow(pid, {100.0 + 40 * index, 100.0 + 30 * index, 800, 600}));
        }
        return windows;
    }
};

TEST_F(GeneralActionTest, AutomaticTilingForcesAQuietPassWhenOnAndNothingWhenOff)
{
    addTerminalWindows(1);
    launchOnboarded(true);

    // The launch had automatic tiling on, so this is a real change and not a repeat of the stored
    // value.
    controller->triggerSetAutomatic(false);
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), false);
    EXPECT_FALSE(store.isAutomatic());
    EXPECT_EQ(finishWork(), 0u) << "neither a pass nor a slot refresh";

    controller->triggerSetAutomatic(true);
    // Repeats the value just set. The pass is still in progress at this point, and neither call
    // may lead to a toast once it finishes.
    controller->triggerSetAutomatic(true);
    EXPECT_TRUE(store.isTiling());
    finishWork();
    EXPECT_THAT(overlay.toasts, IsEmpty());
}

// One switch of the login item. `failure` is the error the simulated desktop reports, or nullopt
// for success; `launchAtLogin` is the state expected afterwards, which after a failure is the
// initial one: EnableFails starts unregistered and must still read false.
struct LoginRow {
    std::string name;
    LoginItemStatus initial;
    bool enable;
    std::optional<std::string> failure;
    std::string message;
    bool launchAtLogin;
};

// GoogleTest finds this overload through the namespace of the row type and prints the name in
// place of the object's raw bytes.
void PrintTo(const LoginRow& row, std::ostream* out) { *out << row.name; }

class LaunchAtLogin : public GeneralActionTest, public ::testing::WithParamInterface<LoginRow> {};

TEST_P(LaunchAtLogin, ChangesTheLoginItemAndReportsTheOutcome)
{
    const LoginRow& row = GetParam();
    desktop->setLoginItemStatus(row.initial);
    desktop->setLoginItemFailure(row.failure);
    launchOnboarded();
    // Created after the launch, so that the exact match on the errors below concerns the trigger
    // alone.
    const CapturedLog log;

    controller->triggerSetLaunchAtLogin(row.enable);

    EXPECT_EQ(store.statusMessage(), row.message);
    EXPECT_EQ(store.launchAtLogin(), row.launchAtLogin);
    // The attempt counts even when it fails, so the failing rows expect one call too.
    EXPECT_EQ(desktop->callCount(row.enable ? SimCallKind::loginItemRegistration
                                            : SimCallKind::loginItemUnregistration),
              1u);
    const auto errors = log.texts(QtCriticalMsg, "controller");
    if (row.failure) {
        EXPECT_THAT(errors, ElementsAre("Launch at Login update failed: " + *row.failure));
    } else {
        EXPECT_THAT(errors, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, LaunchAtLogin,
    ::testing::Values(
        LoginRow{"Enable", LoginItemStatus::notRegistered, true, std::nullopt, "Launch at Login enabled", true},
        LoginRow{"Disable", LoginItemStatus::enabled, false, std::nullopt, "Launch at Login disabled", false},
        LoginRow{"EnableFails", LoginItemStatus::notRegistered, true, std::string("The autostart folder is read-only"),
                 "Could not update Launch at Login", false},
        LoginRow{"DisableFails", LoginItemStatus::enabled, false, std::string("The entry could not be removed"),
                 "Could not update Launch at Login", true}),
    CaseName{});

TEST_F(GeneralActionTest, TheViewModeAndTheDrawerResizeTheDashboard)
{
    launchOnboarded();

    controller->triggerSetViewMode(PopoverViewMode::bento);
    controller->triggerSetShowStudioDrawer(true);
    controller->triggerSetViewMode(PopoverViewMode::compact);

    EXPECT_EQ(defaults.text("PopoverViewMode"), "compact");
    EXPECT_EQ(store.viewMode(), PopoverViewMode::compact);
    EXPECT_TRUE(store.showStudioDrawer());
    // Each resize carries the mode and the drawer state together. The middle entry repeats bento
    // because only the drawer changed, and the last keeps the drawer open across the mode change.
    EXPECT_THAT(popover.resizes, ElementsAre(RecordingPopover::Resize{PopoverViewMode::bento, false},
                                             RecordingPopover::Resize{PopoverViewMode::bento, true},
                                             RecordingPopover::Resize{PopoverViewMode::compact, true}));
    EXPECT_THAT(popover.openings, IsEmpty()) << "a closed dashboard is not opened";
}

TEST_F(GeneralActionTest, TheStatusItemSwitchesRedrawTheIcon)
{
    launchOnboarded();

    controller->triggerSetMenuBarStyle(MenuBarIconStyle::statusDot);
    // Has to be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(statusItem.images.empty());
    EXPECT_EQ(statusItem.images.back().style, MenuBarIconStyle::statusDot);
    controller->triggerSetShowMenuBarCount(false);
    EXPECT_FALSE(statusItem.images.back().showCount);

    EXPECT_EQ(defaults.text("MenuBarIconStyle"), "statusDot");
    EXPECT_EQ(defaults.boolean("ShowMenuBarCount"), false);
    EXPECT_EQ(store.menuBarStyle(), MenuBarIconStyle::statusDot);
    EXPECT_FALSE(store.showMenuBarCount());
}

TEST_F(GeneralActionTest, TheFeedbackSwitchesAreStoredAndMirrored)
{
    launchOnboarded();
    // Taken after the launch, so the comparison at the end shows that neither feedback switch
    // redraws the icon.
    const auto images = statusItem.images.size();

    controller->triggerSetShowHUDFeedback(false);
    controller->triggerSetShowSlotFlash(false);

    EXPECT_EQ(defaults.boolean("ShowHUDFeedback"), false);
    EXPECT_EQ(defaults.boolean("ShowSlotFlash"), false);
    EXPECT_FALSE(store.showHUDFeedback());
    EXPECT_FALSE(store.showSlotFlash());
    EXPECT_EQ(statusItem.images.size(), images);
}

// `moves` tells whether the window's frame must change, and `jobs` is what finishWork() must
// return. The two differ for RefreshWhenTrusted: one job runs, yet the window stays at its first
// frame.
struct OnboardingRow {
    std::string name;
    bool tileNow;
    bool trusted;
    bool moves;
    std::size_t jobs;
};

void PrintTo(const OnboardingRow& row, std::ostream* out) { *out << row.name; }

class CompleteOnboarding : public GeneralActionTest, public ::testing::WithParamInterface<OnboardingRow> {};

TEST_P(CompleteOnboarding, StoresTheFlagTilesOrRefreshesWhenTrustedAndOpensTheDashboard)
{
    const OnboardingRow& row = GetParam();
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);
    desktop->setTrusted(row.trusted);
    defaults.set("PopoverViewMode", std::string("bento"));
    statusItem.iconGeometry = Rect{2400, 0, 24, 24};
    // Launches without marking onboarding as completed, which is why step 0 is shown. The launch's
    // work is finished here so that the later job count covers the trigger only.
    launch();
    finishWork();
    ASSERT_THAT(onboarding.shownSteps, ElementsAre(0));
    store.setShowStudioDrawer(true);
    // Drops the calls made during the launch, so the check for trust prompts sees only those from
    // finishing onboarding.
    desktop->clearCallLog();

    controller->triggerCompleteOnboarding(row.tileNow);

    EXPECT_EQ(defaults.boolean("HasCompletedOnboarding"), true);
    EXPECT_TRUE(store.hasCompletedOnboarding());
    EXPECT_EQ(finishWork(), row.jobs);
    EXPECT_EQ(frameChanged(window, before), row.moves);
    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 0u) << "finishing onboarding never prompts";
    ASSERT_EQ(popover.openings.size(), 1u);
    EXPECT_EQ(popover.openings[0].statusItemGeometry, statusItem.iconGeometry);
    EXPECT_EQ(popover.openings[0].viewMode, PopoverViewMode::bento);
    EXPECT_TRUE(popover.openings[0].studioOpen);
}

INSTANTIATE_TEST_SUITE_P(Controller, CompleteOnboarding,
                         ::testing::Values(OnboardingRow{"TileWhenTrusted", true, true, true, 1},
                                           OnboardingRow{"RefreshWhenTrusted", false, true, false, 1},
                                           OnboardingRow{"TileWithoutTrust", true, false, false, 0},
                                           OnboardingRow{"RefreshWithoutTrust", false, false, false, 0}),
                         CaseName{});

// The parameter says whether the desktop is trusted at the time of the reset.
class ResetAll : public GeneralActionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResetAll, ReturnsToAFreshLaunchButKeepsOnboardingAndTheLoginItem)
{
    const bool trusted = GetParam();
    const std::string iTerm = "com.googlecode.iterm2";
    for (const std::string& bundleID : {std::string(terminalBundleID), iTerm}) {
        desktop->addInstalledApplication(bundleID, {"/usr/share/applications/" + bundleID + ".desktop", bundleID});
    }
    // Every setting stored from here on differs from the value expected after the reset, for
    // example a gap of 20 against 8, so a leftover cannot pass for a default.
    defaults.set("EnabledTerminalBundleIDs", std::vector<std::string>{"org.example.tool", terminalBundleID});
    defaults.set("CustomTerminalAppsData", SettingsData{R"([{"name": "Tool", "bundleID": "org.example.tool",
                                                             "category": "custom", "isCustom": true}])"});
    defaults.set("DisplayProfilesData", SettingsData{R"({"profiles": {"37D8832A-2D66-02CA-B9F7-8F30A301B230":
        {"preset": "grid3x2", "gap": 6, "mainRatio": 0.6}}})"});
    // An empty list of bindings leaves no hot key registered at launch, so the seven found after
    // the reset must have been registered by it.
    defaults.set("HotKeyBindingsData", SettingsData{"[]"});
    defaults.set("AppScopeMode", std::string("allVisible"));
    defaults.set("GapSize", 20.0);
    defaults.set("ShowHUDFeedback", false);
    desktop->setLoginItemStatus(LoginItemStatus::enabled);
    addTerminalWindows(2);
    launchOnboarded(false);
    // Gives the store something to undo, so that the reset has an undo state to clear.
    controller->tileNow(false);
    finishWork();
    ASSERT_TRUE(store.canUndo());
    ASSERT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    // Changed only after the tiling above, because without trust no pass would run and there would
    // be nothing to undo.
    desktop->setTrusted(trusted);

    controller->triggerResetAllPreferences();

    for (const char* key : {"EnabledTerminalBundleIDs", "CustomTerminalAppsData", "DisplayProfilesData",
                            "HotKeyBindingsData", "AppScopeMode", "GapSize", "AutomaticTiling", "ShowHUDFeedback"}) {
        // The reset removes the keys instead of writing defaults. AutomaticTiling, stored as false
        // before, is absent here while the store already reports it as on.
        EXPECT_FALSE(defaults.storedObject(key)) << key << " stays absent until the next change writes it";
    }
    EXPECT_EQ(defaults.storedObject("HasCompletedOnboarding"), SettingsValue(true));
    EXPECT_TRUE(store.launchAtLogin());
    EXPECT_EQ(store.enabledBundleIDs(), (std::set<std::string>{terminalBundleID, iTerm})) << "the built-in default";
    EXPECT_THAT(store.customApps(), IsEmpty());
    EXPECT_FALSE(store.activeDisplayHasCustomProfile());
    EXPECT_EQ(store.gapSize(), 8);
    EXPECT_EQ(store.appScopeMode(), AppScopeMode::selected);
    EXPECT_TRUE(store.isAutomatic());
    EXPECT_TRUE(store.showHUDFeedback());
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 7u);
    EXPECT_EQ(store.shortcuts(), defaultHotKeyBindings());
    // Trust decides both the observers and the forced pass: the single terminal process gets one
    // observer when trusted, none otherwise.
    EXPECT_EQ(store.activeObserverCount(), trusted ? 1 : 0);
    EXPECT_EQ(store.isTiling(), trusted) << "a forced pass runs only when trusted";
    EXPECT_EQ(finishWork(), trusted ? 1u : 0u);
}

// A bool has no name field to label the case with, so the lambda supplies the label.
INSTANTIATE_TEST_SUITE_P(Controller, ResetAll, ::testing::Bool(),
                         [](const auto& entry) { return entry.param ? "Trusted" : "Untrusted"; });

// `toast` is the exact message expected, or nullopt for none. `flashes` can be false although
// `showFlash` is true: with no windows there are no slots to flash.
struct TestHUDRow {
    std::string name;
    int windows;
    bool showHUD;
    bool showFlash;
    double gap;
    std::optional<SpatialHUDMessage> toast;
    bool flashes;
};

void PrintTo(const TestHUDRow& row, std::ostream* out) { *out << row.name; }

class TestHUD : public GeneralActionTest, public ::testing::WithParamInterface<TestHUDRow> {};

TEST_P(TestHUD, ShowsTheSlotCountAndLayoutAndFlashesTheSlots)
{
    const TestHUDRow& row = GetParam();
    addTerminalWindows(row.windows);
    defaults.set("ShowHUDFeedback", row.showHUD);
    defaults.set("ShowSlotFlash", row.showFlash);
    defaults.set("GapSize", row.gap);
    launchOnboarded();
    // Makes sure the launch already filled the slots, as the toast's count and the flash both
    // depend on them.
    ASSERT_EQ(store.slots().size(), static_cast<std::size_t>(row.windows));

    controller->triggerTestHUD();

    if (row.toast) {
        ASSERT_EQ(overlay.toasts.size(), 1u);
        EXPECT_EQ(overlay.toasts[0].message, *row.toast);
    } else {
        EXPECT_THAT(overlay.toasts, IsEmpty());
    }
    if (row.flashes) {
        ASSERT_EQ(overlay.flashes.size(), 1u);
        EXPECT_EQ(overlay.flashes[0].slots, store.slots());
    } else {
        EXPECT_THAT(overlay.flashes, IsEmpty());
    }
}

// Fills in the parts that all expected toasts share, leaving only title and subtitle to the rows.
SpatialHUDMessage testToast(std::string title, std::string subtitle)
{
    return {std::move(title), std::move(subtitle), LayoutPreset::adaptiveGrid, std::nullopt, HUDAccentKind::brand};
}

// The gap rows cover the conversion to a whole number: 6.5 shows as 6, NaN as 0, and 1e300 as the
// largest signed 64-bit integer. A plain cast of the last two would be undefined behaviour. Zero
// slots still read as "1 pane", and the plural starts at 2.
INSTANTIATE_TEST_SUITE_P(
    Controller, TestHUD,
    ::testing::Values(
        TestHUDRow{"NoSlotsCountAsOnePane", 0, true, true, 8,
                   testToast("Tiled 1 pane", "Adaptive Grid · 8pt · Studio Display"), false},
        TestHUDRow{"TwoSlots", 2, true, true, 8, testToast("Tiled 2 panes", "Adaptive Grid · 8pt · Studio Display"),
                   true},
        TestHUDRow{"HUDOffStillFlashes", 2, false, true, 8, std::nullopt, true},
        TestHUDRow{"FlashOff", 1, true, false, 8, testToast("Tiled 1 pane", "Adaptive Grid · 8pt · Studio Display"),
                   false},
        TestHUDRow{"FractionalGapIsTruncated", 0, true, true, 6.5,
                   testToast("Tiled 1 pane", "Adaptive Grid · 6pt · Studio Display"), false},
        TestHUDRow{"NaNGapShowsZero", 0, true, true, std::numeric_limits<double>::quiet_NaN(),
                   testToast("Tiled 1 pane", "Adaptive Grid · 0pt · Studio Display"), false},
        TestHUDRow{"HugeGapIsBounded", 0, true, true, 1e300,
                   testToast("Tiled 1 pane", "Adaptive Grid · 9223372036854775807pt · Studio Display"), false}),
    CaseName{});

TEST_F(GeneralActionTest, TheTestHUDGoesToTheTargetDisplayAsItsScreenFrameGivesIt)
{
    // The vertical offset of 200 makes a flipped coordinate visible: measured from the bottom of
    // the 1440-high first screen, the frame would start at 1440 - 200 - 1080 = 160.
    const Screen side{.displayNumber = 2, .name = "Side", .frame = {2560, 200, 1920, 1080},
                      .visibleFrame = {2560, 200, 1920, 1055}};
    desktop->setScreens({studioDisplay, side});
    defaults.set("DisplayMode", std::string("pinned"));
    defaults.set("DisplayName", std::string("Side"));
    addTerminalWindows(1);
    launchOnboarded();

    controller->triggerTestHUD();

    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.subtitle, "Adaptive Grid · 8pt · Side");
    EXPECT_EQ(overlay.toasts[0].display.frame, (Rect{2560, 200, 1920, 1080}));
    EXPECT_EQ(overlay.toasts[0].display.visibleFrame, (Rect{2560, 200, 1920, 1055}));
    ASSERT_EQ(overlay.flashes.size(), 1u);
    // The flash carries the first screen's frame even though the target is the side display.
    EXPECT_EQ(overlay.flashes[0].primaryFrame, (Rect{0, 0, 2560, 1440}));
}

TEST_F(GeneralActionTest, TheTestHUDNamesTheDisplayGenericallyUntilTheStoreKnowsOne)
{
    desktop->setScreens({});
    launchOnboarded();
    // Connected only after the launch, so there is a screen to show the toast on while the store
    // still has no display name; the subtitle falls back to "Display".
    desktop->setScreens({studioDisplay});

    controller->triggerTestHUD();

    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.subtitle, "Adaptive Grid · 8pt · Display");
}

// The hot keys registered at launch, then the desktop's record of what the
// relaunch did with them.
class Relaunch : public GeneralActionTest {
protected:
    void SetUp() override
    {
        launchOnboarded();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
        // seven registered keys. Clearing the log next removes those registrations from what
        // relaunchCalls() returns.
        ASSERT_EQ(desktop->hotKeyRegistrations().size(), 7u);
        desktop->clearCallLog();
    }

    // The calls of the relaunch, in order: each registration given up, the
    // start, then any registrations made again.
    std::vector<SimCallKind> relaunchCalls() const
    {
        std::vector<SimCallKind> kinds;
        for (const auto& call : desktop->callLog()) {
            // Other kinds of calls are skipped, so the tests can compare the whole sequence
            // without depending on unrelated desktop traffic.
            if (call.kind == SimCallKind::hotKeyUnregistration || call.kind == SimCallKind::newInstance
                || call.kind == SimCallKind::hotKeyRegistration) {
                kinds.push_back(call.kind);
            }
        }
        return kinds;
    }
};

std::vector<SimCallKind> repeated(SimCallKind kind, std::size_t count) { return std::vector<SimCallKind>(count, kind); }

// Joins the parts in the order given, so an expected call sequence can be written as runs of equal
// calls.
std::vector<SimCallKind> concatenated(std::vector<std::vector<SimCallKind>> parts)
{
    std::vector<SimCallKind> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(Relaunch, ReleasesTheHotKeysBeforeStartingTheNewInstanceThenQuits)
{
    controller->triggerRelaunchApp();

    // Order matters: a launch registers the hot keys itself, so this instance has to give up all
    // seven before the new one starts.
    EXPECT_EQ(relaunchCalls(), concatenated({repeated(SimCallKind::hotKeyUnregistration, 7),
                                             {SimCallKind::newInstance}}));
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(Relaunch, KeepsRunningWithItsHotKeysWhenTheNewInstanceDoesNotStart)
{
    desktop->setNewInstanceStarts(false);
    const CapturedLog log;

    controller->triggerRelaunchApp();

    EXPECT_EQ(quitRequests, 0);
    // Fifteen calls in all: seven keys released, one failed start, seven registered again. The
    // release cannot wait for the outcome of the start, so a failure has to be undone.
    EXPECT_EQ(relaunchCalls(), concatenated({repeated(SimCallKind::hotKeyUnregistration, 7),
                                             {SimCallKind::newInstance},
                                             repeated(SimCallKind::hotKeyRegistration, 7)}));
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 7u);
    // Shows that taking the keys back left none of them marked as conflicting.
    EXPECT_THAT(store.shortcutConflicts(), IsEmpty());
    EXPECT_THAT(log.texts(QtCriticalMsg, "controller"),
                ElementsAre("Relaunch failed: the new instance could not be started"));
}

} // namespace
} // namespace corvella::testing
