#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// The time seam: every delay and timer of the program goes through a
// Scheduler, so that tests can move time instead of sleeping.
//
// Threads: main thread only; tasks run on the main thread, never from inside
// after() or every() themselves.

namespace corvella {

// Cancels one scheduled task. Copies share the task: cancelling through any
// copy cancels it for all. Cancelling twice, after the task has run, after the
// scheduler is gone, or through a default handle does nothing, also from
// several threads at once. Dropping a handle does not cancel its task.
class TimerHandle {
public:
    TimerHandle() = default;
    // For schedulers: `cancelAction` stops the task and is called at most once.
    explicit TimerHandle(std::function<void()> cancelAction);

    // A task cancelled before it runs never runs; a repeating task cancelled
    // from inside its own run does not run again.
    void cancel();

private:
    struct Shared {
        std::function<void()> cancelAction;
        std::atomic<bool> cancelled{false};
    };
    std::shared_ptr<Shared> shared_;
};

class Scheduler {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = Clock::duration;
    using TimePoint = Clock::time_point;
    using Task = std::function<void()>;

    virtual ~Scheduler() = default;

    // The current time; it never goes back.
    virtual TimePoint now() const = 0;
    // Runs `task` once, `delay` from now (a negative delay counts as zero).
    virtual TimerHandle after(Duration delay, Task task) = 0;
    // Runs `task` every `interval`, the first time one interval from now,
    // until cancelled. A non-positive interval schedules nothing and gives a
    // handle that does nothing.
    virtual TimerHandle every(Duration interval, Task task) = 0;
};

} // namespace corvella
