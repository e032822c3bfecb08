/*
 * Runs tasks from QTimer objects that the scheduler owns as children. Both one-shot and repeating
 * requests go through start(), which returns a handle that cancels the timer.
 */
#include "app/QtScheduler.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace corvella {

namespace {

constexpr auto preciseLimit = std::chrono::seconds(1);

std::chrono::milliseconds timerInterval(Scheduler::Duration duration)
{
    // Negative delays are raised to zero before rounding: -5 ms becomes 0, and 1.2 ms becomes 2.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(std::max(duration, Scheduler::Duration::zero()));
    // QTimer counts in int milliseconds.
    const auto largest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    return std::min(milliseconds, largest);
}

} // namespace

Scheduler::TimePoint QtScheduler::now() const
{
    return Clock::now();
}

TimerHandle QtScheduler::after(Duration delay, Task task)
{
    return start(delay, false, std::move(task));
}

TimerHandle QtScheduler::every(Duration interval, Task task)
{
    // A repeating timer of zero length would fire on every pass of the event loop, so the task is
    // dropped and an empty handle returned.
    if (interval <= Duration::zero()) {
        return {};
    }
    return start(interval, true, std::move(task));
}

TimerHandle QtScheduler::start(Duration interval, bool repeating, Task task)
{
    auto* timer = new QTimer(&timers_);
    timer->setSingleShot(!repeating);
    timer->setTimerType(interval <= preciseLimit ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer->setInterval(timerInterval(interval));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, repeating, task = std::move(task)] {
        if (!repeating) {
            // Deletion waits for the event loop, so the timer and the task stored in its
            // connection still exist while the task runs below, even if it cancels its own handle.
            timer->deleteLater();
        }
        task();
    });
    timer->start();
    // The timer goes away after a one-shot run or with the scheduler; the
    // guarded pointer then makes cancelling a no-op.
    QPointer<QTimer> guarded(timer);
    return TimerHandle([guarded] {
        if (guarded) {
            guarded->stop();
            guarded->deleteLater();
        }
    });
}

} // namespace corvella
