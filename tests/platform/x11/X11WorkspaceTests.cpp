/*
 * Runs desktop services against a live X session: the running applications and which of them is
 * frontmost, activation, opening addresses, the login item, presses outside our windows and the
 * motion setting. Xterms and the test client act as foreign applications, while a window opened
 * through the probe belongs to the test process and so counts as our own. Window changes take
 * effect later than they are asked for, so the tests wait for the client list, the active window
 * or delivered events before they check.
 */
#include <algorithm>
#include <filesystem>
#include <tuple>

#include <unistd.h>

#include "X11BackendTest.h"
#include "platform/ApplicationIdentifier.h"

namespace corvella::x11::testing {
namespace {

using Workspace = X11BackendTest;

// The pointer leads into the vector passed in and is valid as long as that vector lives; given a
// temporary, it may be used within the same full expression and no further.
const RunningApplication* applicationWithPid(const std::vector<RunningApplication>& applications, pid_t pid)
{
    const auto found = std::find_if(applications.begin(), applications.end(),
                                    [&](const RunningApplication& application) { return application.pid == pid; });
    return found == applications.end() ? nullptr : &*found;
}

TEST_F(Workspace, ListsEachProcessWithWindowsOnceAndOurOwnUnderOurIdentifier)
{
    const OpenedWindow first = session->openXterm("first");
    const OpenedWindow second = session->openXterm("second");
    TestClient& client = session->testClient();
    client.open("window one 300 200", session->probe());
    client.open("window two 300 200", session->probe());
    const xcb_window_t own = session->probe().openWindow(0, 0, 200, 200);
    ASSERT_TRUE(waitUntil([&] {
        const auto clients = session->probe().clientList();
        return std::find(clients.begin(), clients.end(), own) != clients.end();
    }));

    const std::vector<RunningApplication> applications = platform->workspace->runningApplications();

    // Four processes own five windows: two xterms, the test client with two windows, and this
    // process. Four entries therefore show that the client is listed once. The size is asserted
    // first because the indexing below depends on it.
    ASSERT_EQ(applications.size(), 4u);
    EXPECT_EQ(applications[0].pid, first.pid);
    EXPECT_EQ(applications[1].pid, second.pid);
    EXPECT_EQ(applications[2].pid, client.pid());
    for (const pid_t xterm : {first.pid, second.pid}) {
        const RunningApplication* application = applicationWithPid(applications, xterm);
        ASSERT_NE(application, nullptr);
        EXPECT_EQ(application->bundleIdentifier, "com.apple.Terminal");
        EXPECT_EQ(application->activationPolicy, ActivationPolicy::regular);
        EXPECT_FALSE(application->hidden);
    }
    EXPECT_EQ(applicationWithPid(applications, ::getpid())->bundleIdentifier, std::string(applicationIdentifier));
    EXPECT_EQ(platform->workspace->runningApplications("com.apple.Terminal").size(), 2u);
    EXPECT_EQ(platform->workspace->ownBundleIdentifier(), std::string(applicationIdentifier));
}

TEST_F(Workspace, InsideABatchTheTrustApplicationsWindowListAndScreensAreReadOnce)
{
    session->openXterm("first");
    corvella::Accessibility& ax = *platform->accessibility;
    const auto look = [&] {
        return std::tuple(ax.isTrusted(), platform->workspace->runningApplications(),
                          platform->workspace->runningApplications("com.apple.Terminal"),
                          platform->windowServer->onScreenWindows(), platform->screens->currentScreens());
    };
    xcb_connection_t* grabber = session->probe().connection();
    {
        const AXBatchScope batch = ax.beginBatch();
        // The first round fills what the batch remembers and has to come before the grab. The two
        // assertions after it keep the comparison from passing on two equally empty rounds.
        const auto seen = look();
        ASSERT_TRUE(std::get<0>(seen));
        ASSERT_EQ(std::get<2>(seen).size(), 1u);
        // While another client holds the server, whatever asks it waits out the time-out.
        xcb_grab_server(grabber);
        session->probe().sync();

        EXPECT_EQ(look(), seen);
    }
    xcb_ungrab_server(grabber);
    session->probe().sync();

    // Outside a batch each call looks afresh.
    const OpenedWindow second = session->openXterm("second");
    EXPECT_EQ(platform->workspace->runningApplications("com.apple.Terminal").size(), 2u);
    EXPECT_NE(applicationWithPid(platform->workspace->runningApplications(), second.pid), nullptr);
}

TEST_F(Workspace, ActivatingMakesTheApplicationFrontmostAndOurOwnWindowsNeverCount)
{
    const OpenedWindow first = session->openXterm("first");
    const OpenedWindow second = session->openXterm("second");

    // The second xterm goes first so that the loop ends with the first one active, which the last
    // frontmost check relies on once our own window has the focus.
    for (const OpenedWindow& opened : {second, first}) {
        ASSERT_TRUE(platform->workspace->activate(opened.pid));
        ASSERT_TRUE(waitUntil([&] { return session->probe().activeWindow() == opened.window; }));
        ASSERT_TRUE(platform->workspace->frontmostApplication().has_value());
        EXPECT_EQ(platform->workspace->frontmostApplication()->pid, opened.pid);
    }

    // Our own window takes the focus; the xterm stays the frontmost application.
    const xcb_window_t own = session->probe().openWindow(0, 0, 200, 200);
    ASSERT_TRUE(waitUntil([&] { return session->probe().activeWindow() == own; }));
    EXPECT_EQ(platform->workspace->frontmostApplication()->pid, first.pid);
    EXPECT_FALSE(platform->workspace->activate(999999));
}

TEST_F(Workspace, OpensOnlyWebAddressesAndWritesTheLoginItemIntoThePrivateConfiguration)
{
    EXPECT_FALSE(platform->workspace->openURL("x-apple.systempreferences:com.apple.preference.security"));

    ASSERT_TRUE(platform->loginItems->registerItem().succeeded);
    EXPECT_EQ(platform->loginItems->status(), LoginItemStatus::enabled);
    EXPECT_TRUE(std::filesystem::exists(session->configFolder() / "autostart" /
                                        (std::string(applicationIdentifier) + ".desktop")));
}

TEST_F(Workspace, ReportsPressesOutsideOurWindowsOnly)
{
    // Placed away from our window in the top left corner, so that neither covers the centre of the
    // other, where the clicks go.
    const OpenedWindow xterm = session->openXterm("outside", "60x20+600+500");
    const xcb_window_t own = session->probe().openWindow(0, 0, 200, 200);
    ASSERT_TRUE(waitUntil([&] {
        const auto clients = session->probe().clientList();
        return std::find(clients.begin(), clients.end(), own) != clients.end();
    }));
    const Rect ownFrame = session->probe().frame(own);
    const Rect xtermFrame = session->probe().frame(xterm.window);
    int presses = 0;
    platform->outsidePressMonitor->addObserver([&] { ++presses; });
    const auto click = [&](Rect frame) {
        return session->run({"xdotool", "mousemove", std::to_string(int(frame.midX())),
                             std::to_string(int(frame.midY())), "click", "1"});
    };

    ASSERT_TRUE(click(ownFrame));
    // Nothing happening cannot be waited for; delivering everything sent so far gives an unwanted
    // report the chance to arrive before the count is checked.
    deliverEverythingSoFar();
    EXPECT_EQ(presses, 0);
    ASSERT_TRUE(click(xtermFrame));
    ASSERT_TRUE(pumpUntil([&] { return presses > 0; }));
    // A click is a press and a release, and it must be counted once.
    EXPECT_EQ(presses, 1);
}

TEST_F(Workspace, ReducedMotionFollowsTheDesktopsAnimationSetting)
{
    EXPECT_FALSE(platform->motionPreference->prefersReducedMotion());
    // The reply is checked so that the setting is known to be out before it is read. Animations
    // off means reduced motion, and switching them on again shows that the answer is not
    // remembered from the reading before.
    EXPECT_EQ(session->testClient().send("animations off"), "published");
    EXPECT_TRUE(platform->motionPreference->prefersReducedMotion());
    EXPECT_EQ(session->testClient().send("animations on"), "published");
    EXPECT_FALSE(platform->motionPreference->prefersReducedMotion());
}

} // namespace
} // namespace corvella::x11::testing
