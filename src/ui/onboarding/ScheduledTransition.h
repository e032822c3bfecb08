#pragma once

#include <chrono>
#include <functional>
#include <variant>

#include "platform/Scheduler.h"
#include "ui/design/Motion.h"
#include "ui/design/SpringAnimation.h"

namespace corvella {

// A fixed duration along one of the standard timing curves.
struct TimedCurve {
    std::chrono::milliseconds duration;
    Motion::TimingCurve curve;
};

// How a transition moves: along a spring, or over a fixed duration.
using TransitionCurve = std::variant<Spring, TimedCurve>;

// A progress from 0 to 1 along a transition curve, stepped on a Scheduler at
// the display's frame pace, so that tests move it with a virtual clock. A
// spring's progress may overshoot 1 on its way. With animations off the
// progress jumps to 1 at once.
//
// Main thread only; the scheduler must outlive the transition.
class ScheduledTransition {
public:
    static constexpr std::chrono::milliseconds frameInterval{16};

    ScheduledTransition(Scheduler& scheduler, std::function<void(double progress)> onProgress);
    ~ScheduledTransition();
    ScheduledTransition(const ScheduledTransition&) = delete;
    ScheduledTransition& operator=(const ScheduledTransition&) = delete;

    // Starts again from 0. Reports 0 at once, then every frame, and 1 last.
    void run(const TransitionCurve& curve);
    // Stops where it is; nothing more is reported.
    void stop();
    bool isRunning() const { return running_; }

private:
    // When the curve reaches its end, in seconds.
    static double duration(const TransitionCurve& curve);
    // The progress `elapsed` seconds after the start, before the end.
    double progressAt(double elapsed) const;
    void step();

    Scheduler& scheduler_;
    std::function<void(double)> onProgress_;
    TransitionCurve curve_;
    double duration_ = 0;
    Scheduler::TimePoint start_;
    TimerHandle frames_;
    bool running_ = false;
};

} // namespace corvella
