/*
 * Checks QtScheduler against the real clock and a running Qt event loop. Tasks run only while
 * runEventLoopUntil or runEventLoopFor turns the loop, so each test schedules first, then runs the
 * loop, then looks at what its lambdas recorded. Tests that expect nothing more to happen keep the
 * loop going past the time at which an unwanted run would have come.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "EventLoopWait.h"
#include "app/QtScheduler.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

TEST(QtSchedulerTest, OneShotRunsOnceFromTheLoop)
{
    QtScheduler scheduler;
    int runs = 0;

    // The returned handle is dropped at once and the task must still run: losing a handle does not
    // cancel.
    scheduler.after(10ms, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);  // never from inside after()

    EXPECT_TRUE(runEventLoopUntil([&runs] { return runs == 1; }));
    // Ten times the delay, so that a timer that wrongly repeats shows up as a second run.
    runEventLoopFor(100ms);
    EXPECT_EQ(runs, 1);
}

TEST(QtSchedulerTest, NegativeDelayRunsSoon)
{
    QtScheduler scheduler;
    bool ran = false;

    scheduler.after(-5s, [&ran] { ran = true; });

    EXPECT_TRUE(runEventLoopUntil([&ran] { return ran; }));
}

TEST(QtSchedulerTest, CancelledOneShotNeverRuns)
{
    QtScheduler scheduler;
    bool cancelledRan = false;
    bool laterRan = false;

    auto handle = scheduler.after(10ms, [&cancelledRan] { cancelledRan = true; });
    // Due 50 ms after the cancelled task, so once this one has run, the other's time has passed.
    scheduler.after(60ms, [&laterRan] { laterRan = true; });
    handle.cancel();

    EXPECT_TRUE(runEventLoopUntil([&laterRan] { return laterRan; }));
    EXPECT_FALSE(cancelledRan);
}

TEST(QtSchedulerTest, RepeatingRunsUntilCancelledFromItsOwnRun)
{
    QtScheduler scheduler;
    int runs = 0;
    // Declared before the task, which captures it by reference and cancels through it during its
    // third run.
    TimerHandle handle;

    handle = scheduler.every(5ms, [&] {
        if (++runs == 3) {
            handle.cancel();
        }
    });

    EXPECT_TRUE(runEventLoopUntil([&runs] { return runs == 3; }));
    runEventLoopFor(100ms);
    EXPECT_EQ(runs, 3);
}

TEST(QtSchedulerTest, NonPositiveIntervalSchedulesNothing)
{
    QtScheduler scheduler;
    int runs = 0;

    auto handle = scheduler.every(0ms, [&runs] { ++runs; });
    runEventLoopFor(50ms);
    handle.cancel();

    EXPECT_EQ(runs, 0);
}

TEST(QtSchedulerTest, HandlesDoNothingOnceTheSchedulerIsGone)
{
    bool ran = false;
    // Outlives the scheduler in the block below, so cancel() is called when there is nothing left
    // to cancel.
    TimerHandle handle;
    {
        QtScheduler scheduler;
        handle = scheduler.after(10ms, [&ran] { ran = true; });
    }
    handle.cancel();
    runEventLoopFor(50ms);

    EXPECT_FALSE(ran);
}

TEST(QtSchedulerTest, CancellingAfterTheRunIsHarmless)
{
    QtScheduler scheduler;
    int runs = 0;

    auto handle = scheduler.after(1ms, [&runs] { ++runs; });
    ASSERT_TRUE(runEventLoopUntil([&runs] { return runs == 1; }));
    runEventLoopFor(10ms);
    handle.cancel();
    handle.cancel();

    EXPECT_EQ(runs, 1);
}

TEST(QtSchedulerTest, ATaskNeverRunsBeforeNowHasMovedOnByItsDelay)
{
    QtScheduler scheduler;
    // Each a fraction of a millisecond short of the next whole one, so that
    // delays rounded down would run early.
    const std::vector<Scheduler::Duration> delays{10950us, 20950us, 30950us, 40950us};
    std::vector<Scheduler::Duration> waited;
    const auto scheduledAt = scheduler.now();
    for (const auto delay : delays) {
        // The delays rise by 10 ms, so the tasks finish in the order of the list and waited[index]
        // belongs to delays[index]. Rounded down, 10950 us would become 10 ms and run 0.95 ms
        // early.
        scheduler.after(delay, [&] { waited.push_back(scheduler.now() - scheduledAt); });
    }

    ASSERT_TRUE(runEventLoopUntil([&] { return waited.size() == delays.size(); }));
    for (std::size_t index = 0; index < delays.size(); ++index) {
        EXPECT_GE(waited[index], delays[index]);
    }
}

} // namespace
} // namespace corvella
