#pragma once

#include <QObject>

#include "platform/Scheduler.h"

namespace corvella {

// The Scheduler of the running program, over QTimer. Delays up to one second
// use precise timers (the debounce and retry delays must not drift by the
// coarse timers' 5 %); longer ones keep Qt's coarse timers. Delays are
// rounded up to whole milliseconds, so no task runs early.
//
// Main thread only, created once the application object exists. Destroying
// the scheduler stops every timer it made; their handles then do nothing.
class QtScheduler final : public Scheduler {
public:
    QtScheduler() = default;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    TimePoint now() const override;
    TimerHandle after(Duration delay, Task task) override;
    TimerHandle every(Duration interval, Task task) override;

private:
    TimerHandle start(Duration interval, bool repeating, Task task);

    // Parent of every live timer.
    QObject timers_;
};

} // namespace corvella
