/*
 * Keeps a simulated time and a queue of timers, and runs tasks only inside an advance. after() and
 * every() both enqueue through schedule(); advanceTo() then alternates takeDue(), which moves the
 * time to the next timer's due time, with runAndReschedule(), which puts a repeating timer back.
 * The mutex is free while a task runs, so the task can call the clock again.
 */
#include "platform/VirtualClock.h"

#include <algorithm>

namespace corvella {

VirtualClock::VirtualClock(TimePoint start)
    : now_(start)
{
}

Scheduler::TimePoint VirtualClock::now() const
{
    const std::lock_guard lock(mutex_);
    return now_;
}

TimerHandle VirtualClock::after(Duration delay, Task task)
{
    return schedule(std::max(delay, Duration::zero()), Duration::zero(), std::move(task));
}

TimerHandle VirtualClock::every(Duration interval, Task task)
{
    if (interval <= Duration::zero()) {
        return TimerHandle{};
    }
    return schedule(interval, interval, std::move(task));
}

void VirtualClock::advance(Duration by)
{
    advanceTo(now() + std::max(by, Duration::zero()));
}

void VirtualClock::advanceTo(TimePoint target)
{
    const auto end = std::max(target, now());
    while (const auto timer = takeDue(end)) {
        runAndReschedule(timer);
    }
    const std::lock_guard lock(mutex_);
    // A task may have advanced the clock beyond `end` itself, so the later time is kept.
    now_ = std::max(now_, end);
}

TimerHandle VirtualClock::schedule(Duration delay, Duration interval, Task task)
{
    auto timer = std::make_shared<Timer>();
    timer->task = std::move(task);
    timer->interval = interval;
    {
        const std::lock_guard lock(mutex_);
        enqueue(now_ + delay, timer);
    }
    // Holds the timer weakly: once it has run for the last time, or the clock
    // is gone, there is nothing left to cancel.
    return TimerHandle([weakTimer = std::weak_ptr<Timer>(timer)] {
        // Sets the flag only; the queue entry stays until its due time, when takeDue() drops it
        // without moving the time to it.
        if (const auto cancelled = weakTimer.lock()) {
            cancelled->cancelled = true;
        }
    });
}

void VirtualClock::enqueue(TimePoint due, std::shared_ptr<Timer> timer)
{
    queue_.emplace(QueueKey{due, nextSequence_++}, std::move(timer));
}

std::shared_ptr<VirtualClock::Timer> VirtualClock::takeDue(TimePoint target)
{
    const std::lock_guard lock(mutex_);
    while (!queue_.empty() && queue_.begin()->first.first <= target) {
        const auto first = queue_.begin();
        const auto due = first->first.first;
        auto timer = std::move(first->second);
        queue_.erase(first);
        if (!timer->cancelled) {
            now_ = std::max(now_, due);
            return timer;
        }
    }
    return nullptr;
}

void VirtualClock::runAndReschedule(const std::shared_ptr<Timer>& timer)
{
    timer->task();
    if (timer->interval == Duration::zero()) {
        return;
    }
    // Counts from the time after the run: a timer of interval 10 that runs at 10 and advances the
    // clock by 25 is next due at 45.
    const std::lock_guard lock(mutex_);
    if (!timer->cancelled) {
        enqueue(now_ + timer->interval, timer);
    }
}

} // namespace corvella
