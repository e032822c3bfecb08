/*
 * Starts, minimises and closes real windows and checks the workspace and accessibility
 * notifications that result. Callbacks append to two lists in the fixture, and the tests pump
 * events until the expected entries appear. Where a test expects silence, it first delivers
 * everything pending, so that an empty list means something. Lists are cleared or observers added
 * late to keep events from the setup out of the results.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "X11BackendTest.h"

namespace corvella::x11::testing {
namespace {

// Keeps workspace events and window events in separate lists. Order can be compared within one
// list, but not between the two.
class Notifications : public X11BackendTest {
protected:
    // Records every workspace notification of one kind.
    void recordWorkspace(WorkspaceEvent event)
    {
        // Several kinds may be recorded in one test. They share one list, so their relative order
        // can be checked.
        platform->workspace->addObserver(
            event, [this](const WorkspaceNotification& notification) { workspaceEvents.push_back(notification); });
    }

    // Observes a process's four window notifications on its application element.
    void observe(pid_t pid)
    {
        corvella::Accessibility& ax = *platform->accessibility;
        // The callback captures the fixture and stores the element along with the name, so a test
        // can tell which window an event was about.
        const AXObserverCreation creation = ax.createObserver(pid, [this](const AXElement& element,
                                                                          const std::string& notification) {
            windowEvents.emplace_back(element, notification);
        });
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on
        // without a usable observer.
        ASSERT_EQ(creation.code, AXError::success);
        for (const char* name :
             {"AXWindowCreated", "AXUIElementDestroyed", "AXWindowMiniaturized", "AXWindowDeminiaturized"}) {
            ASSERT_EQ(ax.addNotification(*creation.observer, ax.applicationElement(pid), name), AXError::success);
        }
        // Kept so that a test can destroy the observer later.
        observer = *creation.observer;
    }

    // Looks at the whole list and ignores the element. It serves as a condition to wait for; tests
    // check the element separately.
    bool received(const std::string& notification) const
    {
        return std::any_of(windowEvents.begin(), windowEvents.end(),
                           [&](const auto& event) { return event.second == notification; });
    }

    std::vector<WorkspaceNotification> workspaceEvents;
    std::vector<std::pair<AXElement, std::string>> windowEvents;
    AXObserverId observer;
};

TEST_F(Notifications, ANewXtermIsALaunchAndItsEndATermination)
{
    recordWorkspace(WorkspaceEvent::applicationLaunched);
    recordWorkspace(WorkspaceEvent::applicationTerminated);
    std::vector<std::int32_t> runningAtTermination;
    // Asks for the running applications from inside the callback, because a listener may do the
    // same: by then the ended process must already be gone from the list.
    platform->workspace->addObserver(WorkspaceEvent::applicationTerminated, [&](const WorkspaceNotification&) {
        for (const RunningApplication& application : platform->workspace->runningApplications()) {
            runningAtTermination.push_back(application.pid);
        }
    });

    const OpenedWindow xterm = session->openXterm("launched");
    // Waiting for the launch before closing makes sure that the backend has seen the xterm at all.
    // A process that came and went between two looks might leave nothing to report.
    ASSERT_TRUE(pumpUntil([&] { return !workspaceEvents.empty(); }));
    session->closeXterm(xterm.pid);
    ASSERT_TRUE(pumpUntil([&] { return workspaceEvents.size() == 2; }));

    const WorkspaceNotification& launched = workspaceEvents[0];
    EXPECT_EQ(launched.event, WorkspaceEvent::applicationLaunched);
    ASSERT_TRUE(launched.application.has_value());
    EXPECT_EQ(launched.application->pid, xterm.pid);
    // An xterm has no bundle of its own and is reported under the identifier of the macOS
    // terminal.
    EXPECT_EQ(launched.application->bundleIdentifier, "com.apple.Terminal");
    EXPECT_FALSE(launched.application->terminated);
    const WorkspaceNotification& terminated = workspaceEvents[1];
    EXPECT_EQ(terminated.event, WorkspaceEvent::applicationTerminated);
    ASSERT_TRUE(terminated.application.has_value());
    // The notification still has to describe the process after its end, so the pid comes from what
    // was known before.
    EXPECT_EQ(terminated.application->pid, xterm.pid);
    EXPECT_TRUE(terminated.application->terminated);
    EXPECT_EQ(std::count(runningAtTermination.begin(), runningAtTermination.end(), xterm.pid), 0);
}

TEST_F(Notifications, MinimisingAnObservedXtermHidesItsApplicationAndActivatingBringsItBack)
{
    const OpenedWindow xterm = session->openXterm("observed");
    // Delivers the launch and the window's creation before anything is observed. The exact count
    // of two window events below depends on it.
    deliverEverythingSoFar();
    observe(xterm.pid);
    recordWorkspace(WorkspaceEvent::applicationHidden);
    recordWorkspace(WorkspaceEvent::applicationUnhidden);

    ASSERT_TRUE(session->run({"xdotool", "windowminimize", std::to_string(xterm.window)}));
    // The window event and the application event go to different lists, so both are awaited. The
    // application counts as hidden because this is its only window.
    ASSERT_TRUE(pumpUntil([&] { return received("AXWindowMiniaturized") && !workspaceEvents.empty(); }));
    ASSERT_TRUE(platform->workspace->activate(xterm.pid));
    ASSERT_TRUE(pumpUntil([&] { return received("AXWindowDeminiaturized") && workspaceEvents.size() == 2; }));

    // Exactly one event for each direction: repeated reports of the same state would raise the
    // count.
    ASSERT_EQ(windowEvents.size(), 2u);
    EXPECT_EQ(windowEvents[0].first, windowElement(xterm));
    EXPECT_EQ(workspaceEvents[0].event, WorkspaceEvent::applicationHidden);
    // The flag belongs to the application record carried by the event, so the first record must
    // still say hidden after the application is back.
    EXPECT_TRUE(workspaceEvents[0].application->hidden);
    EXPECT_EQ(workspaceEvents[1].event, WorkspaceEvent::applicationUnhidden);
    EXPECT_FALSE(workspaceEvents[1].application->hidden);
}

TEST_F(Notifications, AWindowOfTheObservedTestClientComesAndGoesOnlyThroughDispatch)
{
    TestClient& client = session->testClient();
    client.open("window first 300 200", session->probe());
    observe(client.pid());
    deliverEverythingSoFar();
    // Drops whatever the first window caused, so that the front of the list is about the second
    // one.
    windowEvents.clear();

    const xcb_window_t second = client.open("window second 300 200", session->probe());
    // Requests of our own read events on the way, but deliver none of them.
    platform->workspace->runningApplications();
    platform->windowServer->onScreenWindows();
    // The requests above may take events off the connection while they wait for replies, but those
    // events have to be queued. Callbacks run from dispatch alone, so a caller is never re-entered
    // in the middle of a query.
    EXPECT_TRUE(windowEvents.empty());
    ASSERT_TRUE(pumpUntil([&] { return received("AXWindowCreated"); }));
    EXPECT_EQ(windowEvents.front().first, AXElement(AXElement::Kind::window, client.pid(), second));

    client.send("close second");
    ASSERT_TRUE(pumpUntil([&] { return received("AXUIElementDestroyed"); }));
    // The element must still name the window that no longer exists, as this is the listener's only
    // means of telling which one went away.
    EXPECT_EQ(windowEvents.back().first, AXElement(AXElement::Kind::window, client.pid(), second));
}

TEST_F(Notifications, OurOwnMovesDoNotComeBackAndADestroyedObserverHearsNothing)
{
    const OpenedWindow xterm = session->openXterm("moved");
    observe(xterm.pid);
    deliverEverythingSoFar();
    windowEvents.clear();

    corvella::Accessibility& ax = *platform->accessibility;
    // Neither the move nor the resize may surface as a created, destroyed or minimised window.
    ASSERT_EQ(ax.setAttributeValue(windowElement(xterm), "AXPosition", Point{400, 300}), AXError::success);
    ASSERT_EQ(ax.setAttributeValue(windowElement(xterm), "AXSize", Size{500, 300}), AXError::success);
    deliverEverythingSoFar();
    EXPECT_TRUE(windowEvents.empty());

    ax.destroyObserver(observer);
    ASSERT_TRUE(session->run({"xdotool", "windowminimize", std::to_string(xterm.window)}));
    // Minimising shows up as an entry in _NET_WM_STATE. The probe reads it from the server, which
    // proves that the change took place and that the silence afterwards comes from the destroyed
    // observer.
    ASSERT_TRUE(waitUntil([&] { return !session->probe().atoms(xterm.window, "_NET_WM_STATE").empty(); }));
    deliverEverythingSoFar();
    EXPECT_TRUE(windowEvents.empty());
}

TEST_F(Notifications, RegistrationsAreCheckedAndRepeatsRefused)
{
    const OpenedWindow xterm = session->openXterm("registrations");
    const OpenedWindow other = session->openXterm("other");
    corvella::Accessibility& ax = *platform->accessibility;
    // The callback does nothing, since this test looks only at the returned codes.
    const AXObserverCreation creation = ax.createObserver(xterm.pid, [](const AXElement&, const std::string&) {});
    ASSERT_EQ(creation.code, AXError::success);
    const AXElement application = ax.applicationElement(xterm.pid);

    EXPECT_EQ(ax.addNotification(*creation.observer, application, "AXWindowCreated"), AXError::success);
    // A pair of element and notification can be registered once per observer. The repeat gets its
    // own error code instead of passing silently.
    EXPECT_EQ(ax.addNotification(*creation.observer, application, "AXWindowCreated"),
              AXError::notificationAlreadyRegistered);
    EXPECT_EQ(ax.addNotification(*creation.observer, application, "AXFocusedWindowChanged"),
              AXError::notificationUnsupported);
    // An observer is bound to the process it was created for and refuses elements of another one.
    EXPECT_EQ(ax.addNotification(*creation.observer, ax.applicationElement(other.pid), "AXWindowCreated"),
              AXError::illegalArgument);
    ax.destroyObserver(*creation.observer);
    // This notification was not registered before, so the refusal can only be about the destroyed
    // observer.
    EXPECT_EQ(ax.addNotification(*creation.observer, application, "AXUIElementDestroyed"),
              AXError::invalidUIElementObserver);
    EXPECT_EQ(ax.createObserver(999999, [](const AXElement&, const std::string&) {}).code,
              AXError::invalidUIElement);
}

TEST_F(Notifications, ADesktopSwitchIsASpaceChangeAndAMonitorChangeAScreenChange)
{
    recordWorkspace(WorkspaceEvent::activeSpaceChanged);
    recordWorkspace(WorkspaceEvent::screenParametersChanged);

    // xdotool counts desktops from 0, so this is the third.
    ASSERT_TRUE(session->run({"xdotool", "set_desktop", "2"}));
    ASSERT_TRUE(pumpUntil([&] { return !workspaceEvents.empty(); }));
    EXPECT_EQ(workspaceEvents.front().event, WorkspaceEvent::activeSpaceChanged);
    // A change of desktop concerns no single application, so the record carries none.
    EXPECT_FALSE(workspaceEvents.front().application.has_value());

    // Without this the next wait would end at once on the desktop event.
    workspaceEvents.clear();
    // Adds a logical monitor over the left half of the 1280 wide screen, 640 by 1024 at the
    // origin. The numbers after the slashes are millimetres, and "none" means that no output
    // belongs to it.
    ASSERT_TRUE(session->run({"xrandr", "--setmonitor", "half", "640/160x1024/270+0+0", "none"}));
    ASSERT_TRUE(pumpUntil([&] { return !workspaceEvents.empty(); }));
    EXPECT_EQ(workspaceEvents.front().event, WorkspaceEvent::screenParametersChanged);
}

} // namespace
} // namespace corvella::x11::testing
