/*
 * Turns scheduler time into progress reports for one callback. run() drops any earlier run, notes
 * the start time and registers a repeating step(), which computes progress from the time since
 * that start, so a late frame moves further along and does not lengthen the transition. stop() is
 * the common way out of a run, whether it is restarted, finished or destroyed.
 */
#include "ui/onboarding/ScheduledTransition.h"

#include <utility>

namespace corvella {

namespace {

double seconds(Scheduler::Duration duration) { return std::chrono::duration<double>(duration).count(); }

} // namespace

ScheduledTransition::ScheduledTransition(Scheduler& scheduler, std::function<void(double progress)> onProgress)
    : scheduler_(scheduler)
    , onProgress_(std::move(onProgress))
    , curve_(Spring{})
{
}

ScheduledTransition::~ScheduledTransition() { stop(); }

void ScheduledTransition::run(const TransitionCurve& curve)
{
    stop();
    const double length = duration(curve);
    if (!Motion::animationsEnabled() || length <= 0) {
        onProgress_(1);
        return;
    }
    curve_ = curve;
    duration_ = length;
    start_ = scheduler_.now();
    running_ = true;
    frames_ = scheduler_.every(frameInterval, [this] { step(); });
    // Reported last, so a callback that calls stop() or run() here acts on a fully started run.
    onProgress_(0);
}

void ScheduledTransition::stop()
{
    frames_.cancel();
    frames_ = {};
    running_ = false;
}

double ScheduledTransition::duration(const TransitionCurve& curve)
{
    if (const auto* spring = std::get_if<Spring>(&curve)) {
        return spring->settlingDuration();
    }
    return seconds(std::get<TimedCurve>(curve).duration);
}

double ScheduledTransition::progressAt(double elapsed) const
{
    if (const auto* spring = std::get_if<Spring>(&curve_)) {
        return spring->progress(elapsed);
    }
    const auto& timed = std::get<TimedCurve>(curve_);
    return Motion::easingCurve(timed.curve).valueForProgress(elapsed / seconds(timed.duration));
}

void ScheduledTransition::step()
{
    const double elapsed = seconds(scheduler_.now() - start_);
    if (elapsed >= duration_) {
        // Stopped before the last report, so the callback sees isRunning() false and may start
        // another run that nothing here then cancels.
        stop();
        onProgress_(1);
        return;
    }
    onProgress_(progressAt(elapsed));
}

} // namespace corvella
