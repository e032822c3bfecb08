#pragma once

#include <QEasingCurve>

namespace corvella {

class MotionPreference;

// Whether and how things move: the global animation switch, the user's
// reduce-motion setting and the timing curves of timed animations.
namespace Motion {

// The global switch. On by default; the preview and the tests turn it off, and
// then every animation jumps to its end value (timed phases keep their
// durations: only the values jump).
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

// The platform's reduce-motion setting, given once at start. Without one
// (preview, tests) motion is never reduced.
void setMotionPreference(MotionPreference* preference);
bool prefersReducedMotion();

// The timing functions of timed animations, with the control points of the
// standard cubic Bézier curves.
enum class TimingCurve { linear, easeIn, easeOut, easeInOut };
QEasingCurve easingCurve(TimingCurve curve);

} // namespace Motion

} // namespace corvella
