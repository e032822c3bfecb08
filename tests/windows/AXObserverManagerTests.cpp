/*
 * Runs the observer manager against a simulated desktop and checks which processes it observes and
 * which reasons it sends to its callback. Two paths lead in: syncAXObservers matches the observers
 * to the running processes, and the system observations, once installed, report launches, hiding,
 * space and screen changes. The tests post events on the desktop and compare the reasons, the
 * debug log and the desktop's own call log. Order matters as well: the log's length is kept with
 * each reason, so a test can tell what was logged before it was sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "platform/ApplicationIdentifier.h"
#include "platform/sim/SimulatedPlatform.h"
#include "windows/AXObserverManager.h"

namespace corvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string terminalID = "com.apple.Terminal";
// Reasons are log lines: they name the catalogue's terminal as the desktop does.
const std::string terminalShown = "x-terminal-emulator";
// Not an app of the catalogue, so reasons name it by this ID, and the fixture's watched set leaves
// it out.
const std::string editorID = "com.example.editor";

// The whole text is compared, so a change in the manager's wording has to be made here too.
std::string attachedLine(std::int32_t pid) { return "Attached window observer for pid " + std::to_string(pid); }
std::string detachedLine(std::int32_t pid) { return "Detached window observer for pid " + std::to_string(pid); }

// The manager is declared last because its callback writes to the members above it. They exist
// before it is built and are still there when its destructor detaches and logs.
class AXObserverManagerTest : public ::testing::Test {
protected:
    AXObserverManagerTest() { manager->watchedBundleIDs = {terminalID}; }

    // The callback holds a pointer to the fixture, and the services refer to parts of the platform
    // member, so a manager must not outlive the fixture.
    std::unique_ptr<AXObserverManager> makeManager()
    {
        return std::make_unique<AXObserverManager>(
            WindowSystemServices{*platform.accessibility, *platform.windowServer, *platform.workspace},
            [this](const std::string& reason) {
                reasons.push_back(reason);
                // Pushed together with the reason, so both lists share one index.
                logSizeAtReason.push_back(log.lines().size());
            });
    }

    // Adds the process without relying on a launch event; tests that use this call syncAXObservers
    // to have it observed.
    std::int32_t addApp(const std::string& bundleID, ActivationPolicy policy = ActivationPolicy::regular)
    {
        return desktop->addApplication({.bundleIdentifier = bundleID, .activationPolicy = policy});
    }

    std::vector<std::string> observerDebugLines() const { return log.texts(QtDebugMsg, "observer"); }

    // Whether the line was logged before the reason with that index was sent.
    bool loggedBeforeReason(const std::string& text, std::size_t reasonIndex) const
    {
        const auto& lines = log.lines();
        // The log's length when that reason arrived marks the end of the search. With one line
        // logged before reason 0, only the first line is looked at, and a later match does not
        // count. An index without a reason makes at() throw.
        const auto end = lines.begin() + static_cast<std::ptrdiff_t>(logSizeAtReason.at(reasonIndex));
        return std::any_of(lines.begin(), end, [&](const CapturedLog::Line& line) { return line.text == text; });
    }

    // Fires every kind of event the manager listens to.
    void postEveryEvent(std::int32_t observedPid, std::uint32_t observedWindow)
    {
        desktop->postWindowNotification(observedWindow, "AXWindowCreated");
        desktop->postHide(observedPid);
        desktop->postUnhide(observedPid);
        desktop->postActiveSpaceChange();
        desktop->postScreenChange({});
        // Starts a second process of the watched app, so a manager that still listened would have
        // something new to attach to.
        desktop->postLaunch({.bundleIdentifier = terminalID});
        // Comes last, since the events before it concern the process while it still runs.
        desktop->postTermination(observedPid);
    }

    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    CapturedLog log;
    std::vector<std::string> reasons;
    std::vector<std::size_t> logSizeAtReason;
    std::unique_ptr<AXObserverManager> manager = makeManager();
};

TEST_F(AXObserverManagerTest, ObservesOnlyWatchedProcessesWithTheFourNotifications)
{
    const auto terminal = addApp(terminalID);
    addApp(editorID);
    manager->syncAXObservers();

    EXPECT_EQ(manager->activeObserverCount(), 1u);
    EXPECT_THAT(observerDebugLines(), ElementsAre(attachedLine(terminal)));
    std::vector<std::string> registered;
    for (const auto& call : desktop->callLog(SimCallKind::notificationRegistration)) {
        EXPECT_EQ(call.pid, terminal);
        registered.push_back(call.name);
    }
    // Exactly these four, in this order; the editor, running but not watched, gets none.
    EXPECT_THAT(registered, ElementsAre("AXWindowCreated", "AXUIElementDestroyed", "AXWindowMiniaturized",
                                        "AXWindowDeminiaturized"));

    const auto window = desktop->addWindow({.pid = terminal});
    desktop->postWindowNotification(window, "AXWindowMiniaturized");
    EXPECT_THAT(reasons, ElementsAre("ax:AXWindowMiniaturized"));
    EXPECT_TRUE(log.contains(QtDebugMsg, "observer", "AX notification received: AXWindowMiniaturized"));

    // An unchanged set of processes attaches nothing again.
    manager->syncAXObservers();
    // The total is still one process times four notifications; attaching again would make it
    // eight.
    EXPECT_EQ(desktop->callCount(SimCallKind::notificationRegistration), 4u);
}

TEST_F(AXObserverManagerTest, LaunchAttachesBeforeTheReasonAndTerminationDetachesBeforeIt)
{
    // Nothing here calls syncAXObservers: the launch and the termination must bring the observers
    // up to date by themselves.
    manager->installSystemObserversIfNeeded();
    const auto terminal = desktop->postLaunch({.bundleIdentifier = terminalID});
    ASSERT_THAT(reasons, ElementsAre("appLaunched:" + terminalShown));
    // Whoever handles the reason can count on the observer being in place already.
    EXPECT_TRUE(loggedBeforeReason(attachedLine(terminal), 0));
    EXPECT_EQ(manager->activeObserverCount(), 1u);

    desktop->postTermination(terminal);

    ASSERT_THAT(reasons, ElementsAre("appLaunched:" + terminalShown, "appTerminated:" + terminalShown));
    EXPECT_TRUE(loggedBeforeReason(detachedLine(terminal), 1));
    EXPECT_EQ(manager->activeObserverCount(), 0u);
}

TEST_F(AXObserverManagerTest, ObserversFollowTrustAndTheWatchedSet)
{
    const auto terminal = addApp(terminalID);
    // Without trust a sync attaches nothing and logs nothing, though the watched app is running.
    desktop->setTrusted(false);
    manager->syncAXObservers();
    EXPECT_EQ(manager->activeObserverCount(), 0u);
    EXPECT_THAT(observerDebugLines(), IsEmpty());

    desktop->setTrusted(true);
    manager->syncAXObservers();
    EXPECT_EQ(manager->activeObserverCount(), 1u);

    // Trust that is lost later takes away the existing observer at the next sync, with one
    // detached line.
    desktop->setTrusted(false);
    manager->syncAXObservers();
    EXPECT_EQ(manager->activeObserverCount(), 0u);
    EXPECT_THAT(observerDebugLines(), ElementsAre(attachedLine(terminal), detachedLine(terminal)));

    desktop->setTrusted(true);
    manager->syncAXObservers();
    // The terminal still runs but is no longer watched, and no editor is running, so the count
    // falls to zero.
    manager->watchedBundleIDs = {editorID};
    manager->syncAXObservers();
    EXPECT_EQ(manager->activeObserverCount(), 0u);
}

TEST_F(AXObserverManagerTest, HidingSendsReasonsOnlyForWatchedAppsAndLeavesObserversAlone)
{
    const auto terminal = addApp(terminalID);
    const auto editor = addApp(editorID);
    manager->installSystemObserversIfNeeded();
    manager->syncAXObservers();
    // Forgets the four registrations of the first sync, so the zero expected at the end speaks of
    // the hiding alone.
    desktop->clearCallLog();
    const auto linesBefore = observerDebugLines();

    desktop->postHide(editor);
    desktop->postUnhide(editor);
    EXPECT_THAT(reasons, IsEmpty());

    desktop->postHide(terminal);
    desktop->postUnhide(terminal);
    EXPECT_THAT(reasons, ElementsAre("appHidden:" + terminalShown, "appUnhidden:" + terminalShown));
    EXPECT_EQ(manager->activeObserverCount(), 1u);
    // A hidden app keeps its observer: nothing is detached on hiding or attached again on
    // unhiding.
    EXPECT_EQ(observerDebugLines(), linesBefore);
    EXPECT_EQ(desktop->callCount(SimCallKind::notificationRegistration), 0u);
}

TEST_F(AXObserverManagerTest, AllVisibleWatchesRegularAppsButNeverItself)
{
    manager->scope = AppScopeMode::allVisible;
    // With the set empty, what is reported below can only come from the scope.
    manager->watchedBundleIDs.clear();
    manager->installSystemObserversIfNeeded();

    const auto own = desktop->postLaunch({.bundleIdentifier = std::string(applicationIdentifier)});
    desktop->postHide(own);
    desktop->postLaunch({.bundleIdentifier = "com.example.tray", .activationPolicy = ActivationPolicy::accessory});
    desktop->postLaunch({.bundleIdentifier = std::nullopt});
    // Each launch above fails one condition: the application itself, an app that is not regular,
    // and one without a bundle ID.
    EXPECT_THAT(reasons, IsEmpty());

    desktop->postLaunch({.bundleIdentifier = editorID});
    EXPECT_THAT(reasons, ElementsAre("appLaunched:" + editorID));
    // One observer, the editor's, so the three skipped processes were not attached silently
    // either.
    EXPECT_EQ(manager->activeObserverCount(), 1u);
}

TEST_F(AXObserverManagerTest, SystemObservationsAreInstalledOnce)
{
    manager->installSystemObserversIfNeeded();
    manager->installSystemObserversIfNeeded();

    desktop->postActiveSpaceChange();
    desktop->postScreenChange({});
    // The launch returns the pid that is then hidden, so this line posts two events.
    desktop->postHide(desktop->postLaunch({.bundleIdentifier = terminalID}));

    // Four events give four reasons; a second set of subscriptions would give eight.
    EXPECT_THAT(reasons, ElementsAre("spaceChanged", "screenChanged", "appLaunched:" + terminalShown,
                                     "appHidden:" + terminalShown));
}

TEST_F(AXObserverManagerTest, NothingArrivesAfterStopUntilInstalledAgain)
{
    const auto terminal = addApp(terminalID);
    const auto window = desktop->addWindow({.pid = terminal});
    manager->installSystemObserversIfNeeded();
    manager->syncAXObservers();

    // Ends both kinds of listening: the window observers are detached and the system observations
    // removed.
    manager->stop();
    EXPECT_EQ(manager->activeObserverCount(), 0u);
    EXPECT_THAT(observerDebugLines(), ElementsAre(attachedLine(terminal), detachedLine(terminal)));
    postEveryEvent(terminal, window);
    EXPECT_THAT(reasons, IsEmpty());

    // Stopping also clears the mark that they are installed, or this call would do nothing.
    manager->installSystemObserversIfNeeded();
    desktop->postActiveSpaceChange();
    EXPECT_THAT(reasons, ElementsAre("spaceChanged"));
}

TEST_F(AXObserverManagerTest, ADestroyedManagerReceivesNothing)
{
    const auto terminal = addApp(terminalID);
    const auto window = desktop->addWindow({.pid = terminal});
    manager->installSystemObserversIfNeeded();
    manager->syncAXObservers();

    // The destructor has to detach as stop does. A subscription left behind would call into a
    // destroyed object when the events below are posted.
    manager.reset();

    EXPECT_TRUE(log.contains(QtDebugMsg, "observer", detachedLine(terminal)));
    postEveryEvent(terminal, window);
    EXPECT_THAT(reasons, IsEmpty());
}

TEST_F(AXObserverManagerTest, AnObserverWithoutAnyRegistrationIsDroppedAndRetried)
{
    const auto terminal = desktop->addApplication({.bundleIdentifier = terminalID, .unresponsive = true});
    manager->syncAXObservers();

    EXPECT_EQ(manager->activeObserverCount(), 0u);
    // The manager tries all four notifications even though the first one fails.
    EXPECT_EQ(desktop->callCount(SimCallKind::notificationRegistration), 4u);
    // Four failures make a single line, and no attached or detached line appears for an observer
    // that never worked.
    EXPECT_THAT(observerDebugLines(),
                ElementsAre("Adding window notifications failed for pid " + std::to_string(terminal) + ": -25204"));

    // Replaces the description under the same pid, now responsive, so the next sync meets the same
    // process.
    desktop->setApplication(terminal, {.bundleIdentifier = terminalID});
    // The retry works because the failed observer was not kept: a process that already has one is
    // passed over.
    manager->syncAXObservers();

    EXPECT_EQ(manager->activeObserverCount(), 1u);
    EXPECT_EQ(observerDebugLines().back(), attachedLine(terminal));
    const auto window = desktop->addWindow({.pid = terminal});
    desktop->postWindowNotification(window, "AXWindowCreated");
    EXPECT_THAT(reasons, ElementsAre("ax:AXWindowCreated"));
}

} // namespace
} // namespace corvella
