#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/Scheduler.h"

namespace corvella {

// A Scheduler for tests whose time moves only when the test says so. Advancing
// runs every task that falls due, in time order and, at equal times, in the
// order they were scheduled, including tasks that earlier tasks scheduled
// within the advance. While a task runs, now() is its due time. A repeating
// timer is scheduled anew, one interval ahead, when each run ends.
//
// A task may schedule, cancel and even advance (a simulated time-out does);
// time then moves on from there and later tasks still run in order. Members
// may be called from any thread; tasks run on the thread that advances.
class VirtualClock final : public Scheduler {
public:
    explicit VirtualClock(TimePoint start = TimePoint{});
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    TimePoint now() const override;
    TimerHandle after(Duration delay, Task task) override;
    TimerHandle every(Duration interval, Task task) override;

    // Moves time forward by `by` (nothing when negative), running what is due.
    void advance(Duration by);
    // Moves time forward to `target`, running what is due; a target in the
    // past runs only what is due now and leaves the time as it is.
    void advanceTo(TimePoint target);

private:
    struct Timer {
        Task task;
        Duration interval{};  // zero for a one-shot task
        std::atomic<bool> cancelled{false};
    };
    // Due time, then scheduling sequence: the order in which tasks run.
    using QueueKey = std::pair<TimePoint, std::uint64_t>;

    TimerHandle schedule(Duration delay, Duration interval, Task task);
    // Needs the lock held.
    void enqueue(TimePoint due, std::shared_ptr<Timer> timer);
    // Takes the next task due at or before `target`; none when there is none.
    std::shared_ptr<Timer> takeDue(TimePoint target);
    void runAndReschedule(const std::shared_ptr<Timer>& timer);

    mutable std::mutex mutex_;
    TimePoint now_;
    std::uint64_t nextSequence_ = 0;
    std::map<QueueKey, std::shared_ptr<Timer>> queue_;
};

} // namespace corvella
