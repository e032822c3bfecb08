/*
 * Launches a controller against a simulated desktop and a clock the test moves, then checks what
 * start-up, shutdown and a request for access do. Settings, trust and windows are put in place
 * before launch(), because the launch acts on them. Advancing the clock makes timers due and
 * finishWork() runs the work they queue, so a test can stop between the two. Results are read from
 * the stored settings, the store, the overlay and the desktop's call log. Tests of a single step
 * clear that log first, since the launch adds calls of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "ControllerFixture.h"
#include "platform/PlatformFactory.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One launch: what is stored and whether access is granted, then the outcome. An empty
// onboardingSteps means no onboarding appears; a nullopt in onboardingAfter means the key is still
// absent, which differs from a stored false.
struct LaunchRow {
    std::string name;
    std::map<std::string, SettingsValue> stored;
    bool trusted;
    std::vector<int> onboardingSteps;    // what the launch shows
    std::optional<bool> onboardingAfter;  // "HasCompletedOnboarding" as stored after the launch
    bool tilesAfter250ms;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LaunchRow; a failure then prints the row's name.
void PrintTo(const LaunchRow& row, std::ostream* out) { *out << row.name; }

class LaunchDecision : public ControllerTest, public ::testing::WithParamInterface<LaunchRow> {};

TEST_P(LaunchDecision, ShowsOnboardingOrSchedulesTheFirstPass)
{
    const LaunchRow& row = GetParam();
    for (const auto& [key, value] : row.stored) {
        defaults.set(key, value);
    }
    desktop->setTrusted(row.trusted);
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);

    launch();
    // 249 ms and then 1 ms land exactly on the 250 ms delay. Running the work in between exposes a
    // pass that was scheduled too early.
    clock.advance(249ms);
    finishWork();
    EXPECT_FALSE(frameChanged(window, before)) << "nothing moves before 250 ms";
    clock.advance(1ms);
    finishWork();

    EXPECT_EQ(onboarding.shownSteps, row.onboardingSteps);
    // Asks for the stored value alone, so a registered default cannot pass for one. std::get<bool>
    // throws, and so fails the row, if the launch stored another type.
    const auto stored = defaults.storedObject("HasCompletedOnboarding");
    EXPECT_EQ(stored ? std::optional<bool>(std::get<bool>(*stored)) : std::nullopt, row.onboardingAfter);
    EXPECT_EQ(frameChanged(window, before), row.tilesAfter250ms);
}

// A fresh domain opens step 0, trusted or not, and stores nothing. A terminal setting already
// stored, even of the wrong type, counts as onboarded and true is written. The last row starts
// with a stored false and still ends with true and no onboarding; its window stays put because
// automatic tiling is off.
INSTANTIATE_TEST_SUITE_P(
    Controller, LaunchDecision,
    ::testing::Values(
        LaunchRow{"FreshDomainTrusted", {}, true, {0}, std::nullopt, false},
        LaunchRow{"FreshDomainUntrusted", {}, false, {0}, std::nullopt, false},
        LaunchRow{"OnlyTerminalBundleIDIsNoFirstRun", {{"TerminalBundleID", std::string("com.apple.Terminal")}}, true,
                  {}, true, true},
        LaunchRow{"OnboardedButUntrustedOpensThePermissionStep", {{"HasCompletedOnboarding", true}}, false, {1},
                  true, false},
        LaunchRow{"EnabledListOfAnyTypeCounts", {{"EnabledTerminalBundleIDs", std::string("not a list")}}, true, {},
                  true, true},
        LaunchRow{"ManualTilingOnlyRefreshesTheSlots",
                  {{"HasCompletedOnboarding", false}, {"AutomaticTiling", false}}, true, {}, true, false}),
    CaseName{});

TEST_F(ControllerTest, ManualLaunchPublishesTheInspectedSlotsWithoutMovingWindows)
{
    markOnboarded();
    defaults.set("AutomaticTiling", false);
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);

    launch();
    // The clock has not moved: the slot refresh is queued by the launch itself, unlike the tiling
    // pass, which waits 250 ms.
    EXPECT_EQ(finishWork(), 1u);

    ASSERT_EQ(store.slots().size(), 1u);
    EXPECT_EQ(store.slots()[0].id, window);
    EXPECT_FALSE(frameChanged(window, before));
}

TEST_F(ControllerTest, LaunchRegistersDefaultsLoadsBindingsAndBecomesTheDelegate)
{
    markOnboarded();
    // The stored form is a flat list that alternates action and combination; the 1 here comes back
    // as HotKeyAction::tile in the shortcuts checked below.
    defaults.set("HotKeyBindingsData", SettingsData{R"([1, {"keyCode": 17, "carbonModifiers": 6144}])"});

    launch();

    EXPECT_EQ(store.delegate(), controller.get());
    EXPECT_EQ(defaults.boolean("ShowHUDFeedback"), true) << "registered";
    // A registered default answers reads without being written, so the key reads true above and
    // yet has no stored object.
    EXPECT_FALSE(defaults.storedObject("ShowHUDFeedback"));
    EXPECT_THAT(desktop->hotKeyRegistrations(), ElementsAre(SimHotKey{17, 6144, 0x4352564C, 1}));
    EXPECT_EQ(store.shortcuts(), (HotKeyBindings{{HotKeyAction::tile, KeyCombo{17, 6144}}}));
    EXPECT_FALSE(statusItem.images.empty());
}

TEST_F(ControllerTest, TerminationCancelsPendingWorkAndGivesUpHotKeys)
{
    markOnboarded();
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);
    launch();

    controller->applicationWillTerminate();
    // Far beyond the 250 ms launch delay, so a timer that survived termination would have queued
    // work by now.
    clock.advance(10s);

    EXPECT_EQ(finishWork(), 0u) << "neither the launch pass nor a fallback tick runs";
    EXPECT_FALSE(frameChanged(window, before));
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_FALSE(desktop->hotKeyHandlerInstalled());
    EXPECT_EQ(overlay.dismissals, 1);
}

TEST_F(ControllerTest, WorkQueuedAtTerminationNeverMovesAWindow)
{
    markOnboarded();
    defaults.set("AutomaticTiling", false);
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);
    launch();
    // Runs the launch's own slot refresh first, so that only the two requests below are in the
    // queue at termination.
    finishWork();

    // Taken after the refresh has settled, so a later difference can only come from the cancelled
    // requests.
    const std::string message = store.statusMessage();
    controller->tileNow(true);
    controller->toggleZoom(window, true);
    // The order matters: both requests are queued but have not run when termination arrives.
    controller->applicationWillTerminate();
    finishWork();

    EXPECT_FALSE(frameChanged(window, before));
    EXPECT_EQ(store.statusMessage(), message);
    EXPECT_TRUE(overlay.toasts.empty());
}

TEST_F(ControllerTest, ADestroyedControllerIgnoresLateCompletionsAndTimers)
{
    markOnboarded();
    addWindow(addTerminal());
    launch();
    clock.advance(250ms);
    // Runs the worker's half only. Its completion stays queued and is delivered after the
    // controller is gone, which is the case under test.
    ASSERT_EQ(workerExecutor.drain(), 1u);

    controller.reset();
    completionExecutor.drain();
    clock.advance(10s);

    // The late completion would have filled the slots; they stay empty because it found no
    // controller to act for.
    EXPECT_TRUE(store.slots().empty());
    EXPECT_EQ(store.delegate(), nullptr);
}

// Speaks another backend's words while it lives.
class PlatformWordsScope {
public:
    // previous_ is initialised before the body switches the words, so it refers to the set that
    // was in use until now.
    explicit PlatformWordsScope(const PlatformWords& words) : previous_(platformWords()) { usePlatformWords(words); }
    ~PlatformWordsScope() { usePlatformWords(previous_); }
    // A copy would restore the previous words a second time, possibly in the middle of another
    // scope.
    PlatformWordsScope(const PlatformWordsScope&) = delete;
    PlatformWordsScope& operator=(const PlatformWordsScope&) = delete;

private:
    // A reference only: the previous words must outlive this scope, and nested scopes must end in
    // reverse order.
    const PlatformWords& previous_;
};

// The toast that says what is missing when there is no page to open.
const SpatialHUDMessage windowManagerMissingToast{"Window Manager Required", "No Window Manager Running",
                                                  std::nullopt, "hand.raised.fill", HUDAccentKind::amber};

// Runs with HUD feedback on and off: the answer to the user's own request
// shows either way, as a settings page opening would.
class AccessAnswerTest : public ControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AccessAnswerTest, TilingWithoutAWindowManagerChecksAgainAndSaysWhatIsMissing)
{
    markOnboarded();
    defaults.set("ShowHUDFeedback", GetParam());
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(addTerminal(), before);
    desktop->setTrusted(false);
    launch();
    // Drops the calls made during the launch, so the counts below belong to the key press.
    desktop->clearCallLog();

    desktop->pressHotKeyId(id(HotKeyAction::tile));
    finishWork();

    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 1u);
    EXPECT_EQ(desktop->callCount(SimCallKind::urlOpen), 0u) << "the X11 desktop has no settings page for it";
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message, windowManagerMissingToast);
    EXPECT_FALSE(frameChanged(window, before));
}

INSTANTIATE_TEST_SUITE_P(HUDFeedback, AccessAnswerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "on" : "off"; });

TEST_F(ControllerTest, CheckingAgainShowsAWindowManagerThatStartedAtOnce)
{
    markOnboarded();
    addWindow(addTerminal());
    desktop->setTrusted(false);
    launch();
    ASSERT_FALSE(store.isTrusted());
    // Without access no observer is active; the count going from 0 to 1 shows that observation
    // starts within requestAccess(), before any queued work runs.
    EXPECT_EQ(store.activeObserverCount(), 0);

    // It started without a word to us; asking is what finds it.
    desktop->setTrusted(true);
    controller->requestAccess();

    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(store.activeObserverCount(), 1);
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_EQ(finishWork(), 1u) << "the slot refresh";
    EXPECT_EQ(store.slots().size(), 1u);
}

TEST_F(ControllerTest, WhereASettingsPageGrantsAccessAskingOpensIt)
{
    // The simulated desktop has one, as the desktop it models does.
    const PlatformWordsScope simWords(*backendWords("sim"));
    desktop->setOpenedURLSchemes({"x-apple.systempreferences"});
    markOnboarded();
    desktop->setTrusted(false);
    launch();
    desktop->clearCallLog();

    controller->requestAccess();

    const auto opened = desktop->callLog(SimCallKind::urlOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    EXPECT_THAT(overlay.toasts, IsEmpty());
}

TEST_F(ControllerTest, RequestAccessWhenTrustedOpensNothing)
{
    markOnboarded();
    launch();

    controller->requestAccess();

    // The log is not cleared in this test, so the count spans launch and request: one prompt in
    // all.
    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 1u);
    EXPECT_EQ(desktop->callCount(SimCallKind::urlOpen), 0u);
}

} // namespace
} // namespace corvella::testing
