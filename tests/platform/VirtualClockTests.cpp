/*
 * Pins down the virtual clock, on which time moves only when a test advances it. Tasks are
 * scheduled with a delay or an interval, and an advance runs those that fall due, in order of
 * time, with the clock standing at each one's due time. The fixture's tasks write their name and
 * that time into a shared list, which the tests compare as text such as "retry@350". The cases
 * cover ties, tasks that schedule or cancel others, repeating timers, attempts to go back, and an
 * advance made from inside a task.
 */
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvella {
namespace {

using namespace std::chrono_literals;

class VirtualClockTest : public ::testing::Test {
protected:
    // A task that records its name and the time it ran at, in milliseconds.
    Scheduler::Task record(std::string name)
    {
        // The time is read when the task runs, not when it is made, so the text shows where the
        // clock stood during the run.
        return [this, name] { runs.push_back(name + "@" + std::to_string(elapsedMilliseconds())); };
    }

    long long elapsedMilliseconds() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
    }

    VirtualClock clock;
    std::vector<std::string> runs;
};

using Runs = std::vector<std::string>;

TEST_F(VirtualClockTest, RunsDueTasksInTimeOrderAtTheirDueTimes)
{
    clock.after(350ms, record("retry"));
    clock.after(120ms, record("debounce"));
    clock.after(2500ms, record("fallback"));
    clock.after(250ms, record("launch"));

    clock.advance(400ms);
    EXPECT_EQ(runs, (Runs{"debounce@120", "launch@250", "retry@350"}));
    EXPECT_EQ(elapsedMilliseconds(), 400);

    // 400 + 2099 = 2499, one millisecond short of the last task, so the next step of 1 ms has to
    // release it.
    clock.advance(2099ms);
    EXPECT_EQ(runs.size(), 3u);
    clock.advance(1ms);
    EXPECT_EQ(runs.back(), "fallback@2500");
}

TEST_F(VirtualClockTest, TasksDueAtTheSameTimeRunInSchedulingOrder)
{
    clock.after(100ms, record("a"));
    // At 100 ms this task schedules another with no delay. It is due at the same time as "c" but
    // was scheduled later, so it runs after "c", still within the same advance.
    clock.after(100ms, [this] {
        record("b")();
        clock.after(0ms, record("scheduled by b"));
    });
    clock.after(100ms, record("c"));
    clock.after(0ms, record("at once"));

    // Advancing by nothing still runs what is already due.
    clock.advance(0ms);
    EXPECT_EQ(runs, (Runs{"at once@0"}));
    clock.advance(100ms);
    EXPECT_EQ(runs, (Runs{"at once@0", "a@100", "b@100", "c@100", "scheduled by b@100"}));
}

TEST_F(VirtualClockTest, TasksScheduledByTasksRunWithinTheAdvanceOnlyWhenDue)
{
    clock.after(100ms, [this] {
        record("parent")();
        clock.after(50ms, record("inside"));
        // The delay counts from the parent's own run at 100 ms, giving 600; counted from the end
        // of the advance at 200 ms it would be 700.
        clock.after(500ms, record("outside"));
    });

    clock.advance(200ms);
    EXPECT_EQ(runs, (Runs{"parent@100", "inside@150"}));
    clock.advanceTo(Scheduler::TimePoint{} + 600ms);
    EXPECT_EQ(runs, (Runs{"parent@100", "inside@150", "outside@600"}));
}

TEST_F(VirtualClockTest, CancelledTasksNeverRunAndCancellingIsAlwaysHarmless)
{
    auto cancelled = clock.after(100ms, record("cancelled"));
    cancelled.cancel();
    cancelled.cancel();

    auto viaCopy = clock.after(100ms, record("cancelled through a copy"));
    // A copied handle refers to the same timer, so cancelling through either one is enough and
    // doing it through both does no harm.
    auto copy = viaCopy;
    copy.cancel();
    viaCopy.cancel();

    // Declared first because the task below captures it by reference; it gets its timer before the
    // clock moves. The cancelling task was scheduled earlier for the same 100 ms, so it runs first
    // and the other must be dropped although already due.
    TimerHandle later;
    clock.after(100ms, [&later] { later.cancel(); });
    later = clock.after(100ms, record("cancelled by an earlier task at the same time"));

    auto fired = clock.after(50ms, record("fired"));
    clock.advance(1s);
    EXPECT_EQ(runs, (Runs{"fired@50"}));

    // Handles with nothing left to cancel: a timer that has run, a handle that never had one, and
    // one whose clock is destroyed.
    fired.cancel();
    TimerHandle{}.cancel();
    std::optional<TimerHandle> outlivesItsClock;
    {
        VirtualClock shortLived;
        outlivesItsClock = shortLived.after(1s, [] {});
    }
    outlivesItsClock->cancel();
}

TEST_F(VirtualClockTest, RepeatingTimerRunsEveryIntervalAmongOneShotTasksUntilCancelled)
{
    auto ticks = clock.every(2500ms, record("tick"));
    clock.after(6000ms, record("one-shot"));

    clock.advance(8s);
    EXPECT_EQ(runs, (Runs{"tick@2500", "tick@5000", "one-shot@6000", "tick@7500"}));

    ticks.cancel();
    // Without the cancel, this stretch from 8 s to 18 s would add ticks at 10, 12.5, 15 and 17.5
    // s.
    clock.advance(10s);
    EXPECT_EQ(runs.size(), 4u);
}

TEST_F(VirtualClockTest, RepeatingTimerCancelledFromItsOwnRunStops)
{
    int count = 0;
    // Has to exist before the timer is created, since the callback cancels through it. The
    // callback first runs during the advance, when the assignment is done.
    TimerHandle timer;
    timer = clock.every(500ms, [&] {
        if (++count == 3) {
            timer.cancel();
        }
    });

    // An hour would hold 7200 runs, so a count of 3 shows that the timer wasn't scheduled again
    // after cancelling itself.
    clock.advance(1h);
    EXPECT_EQ(count, 3);
}

TEST_F(VirtualClockTest, RepeatingTimerWithoutAPositiveIntervalNeverRuns)
{
    // A zero interval would be due again at the same instant for ever, and the advance would never
    // end.
    auto zero = clock.every(0ms, record("zero"));
    auto negative = clock.every(-1s, record("negative"));

    clock.advance(1s);
    EXPECT_TRUE(runs.empty());
    zero.cancel();
    negative.cancel();
}

TEST_F(VirtualClockTest, TimeNeverGoesBack)
{
    clock.advance(100ms);
    clock.after(0ms, record("due now"));
    // The target lies before the present 100 ms: the clock stays where it is, but a task already
    // due still runs.
    clock.advanceTo(Scheduler::TimePoint{} + 50ms);
    EXPECT_EQ(runs, (Runs{"due now@100"}));
    EXPECT_EQ(elapsedMilliseconds(), 100);

    clock.advance(-5s);
    EXPECT_EQ(elapsedMilliseconds(), 100);
    // A negative delay counts as none, so the task is due at the present 100 ms, not in the past.
    clock.after(-5s, record("negative delay"));
    clock.advance(0ms);
    EXPECT_EQ(runs.back(), "negative delay@100");
}

TEST_F(VirtualClockTest, TaskThatAdvancesTheClockKeepsLaterTasksInOrder)
{
    // A simulated time-out moves time on from inside a task.
    clock.after(100ms, [this] {
        record("slow call starts")();
        // Moves the clock from 100 to 450 ms while the outer advance is still running, so the task
        // due at 200 runs inside this call.
        clock.advance(350ms);
        record("slow call ends")();
    });
    clock.after(200ms, record("during the call"));
    clock.after(500ms, record("after the call"));
    clock.after(1000ms, record("not yet"));

    // The outer advance aims at a fixed 600 ms. After the nested one it goes on from 450 and ends
    // at 600, not at 950.
    clock.advance(600ms);
    EXPECT_EQ(runs, (Runs{"slow call starts@100", "during the call@200", "slow call ends@450",
                          "after the call@500"}));
    EXPECT_EQ(elapsedMilliseconds(), 600);
}

} // namespace
} // namespace corvella
