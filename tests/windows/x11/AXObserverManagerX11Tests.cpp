/*
 * Checks that application launches, window minimising and window creation on an X server reach the
 * observer manager's callback as reason strings. Each test sets the watched bundle IDs, causes one
 * change through the session, then pumps events until the expected reason is in the shared list.
 * Windows that must count as already present are opened and their events delivered before watching
 * starts.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "X11BackendTest.h"
#include "windows/AXObserverManager.h"

namespace corvella::x11::testing {
namespace {

// The observer manager over the X11 backend, its reasons recorded as the
// controller would receive them.
class ObserverManagerOnX11 : public X11BackendTest {
protected:
    void SetUp() override
    {
        X11BackendTest::SetUp();
        manager.emplace(WindowSystemServices{*platform->accessibility, *platform->windowServer, *platform->workspace},
                        [this](const std::string& reason) { reasons.push_back(reason); });
    }

    void TearDown() override
    {
        // The manager was built on the platform's services, so it goes before the base class tears
        // down.
        manager.reset();
        X11BackendTest::TearDown();
    }

    void watch(std::set<std::string> bundleIDs)
    {
        manager->watchedBundleIDs = std::move(bundleIDs);
        manager->installSystemObserversIfNeeded();
        manager->syncAXObservers();
    }

    bool hears(const std::string& reason)
    {
        // Searches the whole history, so a reason recorded before the change under test would also
        // match.
        return pumpUntil([&] { return std::find(reasons.begin(), reasons.end(), reason) != reasons.end(); });
    }

    std::optional<std::string> bundleIDOf(pid_t pid)
    {
        for (const RunningApplication& application : platform->workspace->runningApplications()) {
            if (application.pid == pid) {
                return application.bundleIdentifier;
            }
        }
        return std::nullopt;
    }

    std::optional<AXObserverManager> manager;
    std::vector<std::string> reasons;
};

TEST_F(ObserverManagerOnX11, ANewXtermIsALaunchOfTheTerminalAndGetsObserved)
{
    watch({"com.apple.Terminal"});
    // No terminal runs yet, so the later count of 1 must come from handling the launch.
    ASSERT_EQ(manager->activeObserverCount(), 0u);

    session->openXterm("launched");

    // The reason carries x-terminal-emulator although the watched ID is com.apple.Terminal: the
    // watch has to cover both names.
    EXPECT_TRUE(hears("appLaunched:x-terminal-emulator"));
    EXPECT_EQ(manager->activeObserverCount(), 1u);
}

TEST_F(ObserverManagerOnX11, MinimisingAnObservedXtermIsAMiniaturisation)
{
    const OpenedWindow xterm = session->openXterm("observed");
    deliverEverythingSoFar();
    watch({"com.apple.Terminal"});
    ASSERT_EQ(manager->activeObserverCount(), 1u);

    ASSERT_TRUE(session->run({"xdotool", "windowminimize", std::to_string(xterm.window)}));

    EXPECT_TRUE(hears("ax:AXWindowMiniaturized"));
}

TEST_F(ObserverManagerOnX11, AWindowOpenedByTheObservedTestClientIsAWindowCreation)
{
    TestClient& client = session->testClient();
    client.open("window first 300 200", session->probe());
    deliverEverythingSoFar();
    const auto clientID = bundleIDOf(client.pid());
    ASSERT_TRUE(clientID.has_value());
    watch({*clientID});
    ASSERT_EQ(manager->activeObserverCount(), 1u);
    // Drops reasons from setup, so only one recorded from here on can satisfy the wait.
    reasons.clear();

    client.open("window second 300 200", session->probe());

    EXPECT_TRUE(hears("ax:AXWindowCreated"));
}

} // namespace
} // namespace corvella::x11::testing
