/*
 * Fixes the timing of automatic passes against the virtual clock. Events are gathered until they
 * pause, while a fallback tick every 2.5 s catches changes that sent no event. Each test opens a
 * second window that has not been arranged; the job count and that window's frame show whether a
 * pass ran.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

// Launched with automatic tiling on and one Terminal window already tiled by
// the launch pass; `pid` can open more windows.
class SchedulingTest : public ControllerTest {
protected:
    // Ends at 250 ms after launch with the first window tiled and the queues empty. The waits in
    // the tests count on from there.
    void SetUp() override
    {
        markOnboarded();
        pid = addTerminal();
        addWindow(pid);
        launch();
        settleLaunch();
    }

    std::int32_t pid = 0;
};

TEST_F(SchedulingTest, ABurstOfEventsGivesOnePass120MillisecondsAfterTheLast)
{
    const Rect before{300, 300, 800, 600};
    const auto newcomer = addWindow(pid, before);
    for (int event = 0; event < 10; ++event) {
        desktop->postActiveSpaceChange();
        clock.advance(10ms);
    }
    // The last event came 10 ms ago.
    clock.advance(109ms);
    // Now 119 ms have passed since the last event (10 + 109), one short of the delay. The first
    // event is 209 ms old, so a delay that did not restart would have fired.
    EXPECT_EQ(finishWork(), 0u);

    clock.advance(1ms);
    EXPECT_EQ(finishWork(), 1u);
    EXPECT_TRUE(frameChanged(newcomer, before));
    clock.advance(1s);
    // The clock stands at 1.46 s after launch, still before the first tick, so a job here could
    // only be a second pass for the same burst.
    EXPECT_EQ(finishWork(), 0u);
}

TEST_F(SchedulingTest, TheFallbackTickDefersAChangeThenArrangesItThenSkips)
{
    const Rect before{300, 300, 800, 600};
    const auto newcomer = addWindow(pid, before);  // no event: only the tick can see it

    clock.advance(2250ms);  // first tick, 2.5 s after launch
    // The tick notices the new window but waits for the next one at 5 s to arrange it. At 7.5 s
    // nothing differs, so no job is queued.
    EXPECT_EQ(finishWork(), 0u);
    EXPECT_FALSE(frameChanged(newcomer, before));

    clock.advance(2500ms);
    EXPECT_EQ(finishWork(), 1u);
    EXPECT_TRUE(frameChanged(newcomer, before));

    clock.advance(2500ms);
    EXPECT_EQ(finishWork(), 0u);
}

TEST_F(SchedulingTest, TurningAutomaticTilingOffStopsTheTicks)
{
    controller->triggerSetAutomatic(false);
    const Rect before{300, 300, 800, 600};
    const auto newcomer = addWindow(pid, before);

    // Covers the ticks due at 2.5, 5, 7.5 and 10 s.
    clock.advance(10s);

    EXPECT_EQ(finishWork(), 0u);
    EXPECT_FALSE(frameChanged(newcomer, before));
}

TEST_F(SchedulingTest, WithAutomaticTilingOffEventsRefreshTheSlotsOnlyWhileTheDashboardIsOpen)
{
    controller->triggerSetAutomatic(false);
    const Rect before{300, 300, 800, 600};
    const auto newcomer = addWindow(pid, before);

    desktop->postActiveSpaceChange();
    clock.advance(1s);
    EXPECT_EQ(finishWork(), 0u);
    EXPECT_EQ(store.slots().size(), 1u);

    popover.open(std::nullopt, PopoverViewMode::compact, false);
    desktop->postActiveSpaceChange();
    // No time passes after the event, so with the dashboard open the refresh is queued at once
    // instead of after the 120 ms pause. It is an inspection: the slots grow to two but the window
    // stays put.
    EXPECT_EQ(finishWork(), 1u);
    EXPECT_EQ(store.slots().size(), 2u);
    EXPECT_FALSE(frameChanged(newcomer, before));
}

TEST_F(SchedulingTest, WithoutTrustEventsOnlyResynchroniseTheStore)
{
    const Rect before{300, 300, 800, 600};
    const auto newcomer = addWindow(pid, before);
    desktop->setTrusted(false);

    desktop->postActiveSpaceChange();
    // Long enough for both the event delay and the 2.5 s tick, neither of which may queue a job.
    clock.advance(3s);

    EXPECT_EQ(finishWork(), 0u);
    EXPECT_FALSE(frameChanged(newcomer, before));
    EXPECT_FALSE(store.isTrusted());
}

} // namespace
} // namespace corvella::testing
