/*
 * Holds the process-wide motion settings and builds the easing curves. Setters and getters share
 * two plain variables without locking, so all calls belong on the main thread.
 */
#include "ui/design/Motion.h"

#include <QPointF>

#include "platform/MotionPreference.h"

namespace corvella {

namespace {

// Main-thread state, as every view's: set at start and by the preview or a test.
bool animationsAreEnabled = true;
// Not owned or deleted here, so the object must stay alive for as long as prefersReducedMotion may
// be called.
MotionPreference* motionPreference = nullptr;

QEasingCurve cubicBezier(QPointF first, QPointF second)
{
    // The curve starts at (0, 0) implicitly, and the segment ends at (1, 1), the end an easing
    // curve needs.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

} // namespace

bool Motion::animationsEnabled() { return animationsAreEnabled; }

void Motion::setAnimationsEnabled(bool enabled) { animationsAreEnabled = enabled; }

void Motion::setMotionPreference(MotionPreference* preference) { motionPreference = preference; }

bool Motion::prefersReducedMotion() { return motionPreference != nullptr && motionPreference->prefersReducedMotion(); }

QEasingCurve Motion::easingCurve(TimingCurve curve)
{
    switch (curve) {
    case TimingCurve::linear:
        return QEasingCurve(QEasingCurve::Linear);
    case TimingCurve::easeIn:
        return cubicBezier({0.42, 0}, {1, 1});
    case TimingCurve::easeOut:
        return cubicBezier({0, 0}, {0.58, 1});
    case TimingCurve::easeInOut:
        return cubicBezier({0.42, 0}, {0.58, 1});
    }
    // Reached only by a value outside the enumeration.
    return QEasingCurve(QEasingCurve::Linear);
}

} // namespace corvella
