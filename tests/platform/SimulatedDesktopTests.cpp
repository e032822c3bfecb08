/*
 * Drives one simulated desktop from two threads at once: a worker reads and writes through the
 * accessibility and window-server interfaces while the main thread adds, removes, hides and
 * notifies. Both sides share the desktop and its virtual clock, so exact totals of notifications,
 * queries and elapsed time show whether any step was lost or done twice. A separate test builds
 * the simulated platform through the factory alone and checks that it starts complete and empty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "SimDesktopFixture.h"
#include "platform/PlatformFactory.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

TEST_F(SimDesktopTest, TwoThreadsMayCallAtOnce)
{
    constexpr int rounds = 300;
    const auto pid = desktop->addApplication({.bundleIdentifier = "org.example.editor"});
    // Reading an attribute of this application's window never gets an answer, so each read uses up
    // the messaging time-out in virtual time.
    const auto slow = desktop->addApplication({.bundleIdentifier = "org.example.slow", .unresponsive = true});
    const auto slowWindow = desktop->addWindow({.pid = slow});
    desktop->addWindow({.pid = pid});
    std::atomic<int> notified = 0;
    // The callback calls back into accessibility, so delivery must not hold a non-recursive lock
    // that attributeValue also needs, or the test would hang.
    const auto observer = accessibility.createObserver(pid, [&](const AXElement& element, const std::string&) {
        accessibility.attributeValue(element, "AXTitle");
        ++notified;
    });
    accessibility.addNotification(*observer.observer, applicationElement(pid), "AXWindowCreated");
    // Set before the worker starts, because the elapsed time checked at the end is worked out from
    // it.
    accessibility.setMessagingTimeout(applicationElement(slow), 0.25);

    // The worker's side: discovery, reads, writes, and calls that time out.
    std::thread worker([&] {
        for (int round = 0; round < rounds; ++round) {
            platform.windowServer->onScreenWindows();
            const auto windows = accessibility.attributeValue(applicationElement(pid), "AXWindows");
            if (windows.code == AXError::success) {
                // The main thread may remove a window after it was listed, so the results of these
                // reads and writes are ignored.
                for (const auto& element : std::get<std::vector<AXElement>>(*windows.value)) {
                    accessibility.attributeValue(element, "AXPosition");
                    accessibility.setAttributeValue(element, "AXSize", Size{640, 480});
                }
            }
            accessibility.attributeValue(desktop->windowElement(slowWindow), "AXTitle");
        }
    });
    // The main thread's side: the desktop changes and notifies meanwhile.
    for (int round = 0; round < rounds; ++round) {
        const auto window = desktop->addWindow({.pid = pid, .title = std::to_string(round)});
        desktop->postWindowNotification(window, "AXWindowCreated");
        // Even rounds remove their window again, so 150 of the 300 stay and the worker's list
        // keeps growing.
        if (round % 2 == 0) {
            desktop->removeWindow(window);
        }
        desktop->postHide(pid);
        desktop->postUnhide(pid);
        workspace.runningApplications();
    }
    // The query count and the clock are final only once the worker has ended.
    worker.join();

    // One post a round gives 300; adding a window must not notify by itself, or the count would be
    // higher.
    EXPECT_EQ(notified, rounds);
    EXPECT_EQ(desktop->callCount(SimCallKind::windowListQuery), std::size_t{rounds});
    // Only the worker's reads of the slow window move the clock: 300 rounds of 250 ms make 75 s,
    // with no real waiting.
    EXPECT_EQ(clock.now() - VirtualClock::TimePoint{}, rounds * 250ms);
    // Sizes were written only to the other application's windows, so this one keeps the frame it
    // was created with.
    EXPECT_EQ(desktop->window(slowWindow).frame, (Rect{0, 0, 800, 600}));
}

TEST(SimulatedPlatformFactory, BuildsACompleteSimulatedPlatformOnItsOwn)
{
    PlatformStart start = makePlatform("sim");
    EXPECT_TRUE(start.problems.empty());
    auto& platform = start.platform;
    ASSERT_TRUE(platform);
    EXPECT_TRUE(platform->accessibility && platform->windowServer && platform->workspace && platform->screens &&
                platform->hotKeys && platform->loginItems && platform->eventSource && platform->beeper &&
                platform->motionPreference && platform->outsidePressMonitor);
    EXPECT_TRUE(platform->accessibility->isTrusted());
    EXPECT_TRUE(platform->workspace->runningApplications().empty());
    EXPECT_EQ(platform->windowServer->onScreenWindows(), std::vector<WindowListEntry>{});
    // A name the factory can't build gives no platform at all, not a fallback.
    EXPECT_FALSE(makePlatform("wayland").platform.has_value());
}

} // namespace
} // namespace corvella
