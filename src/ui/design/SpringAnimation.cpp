/*
 * Plays a damped spring as a Qt variant animation. The spring gives its position in closed form
 * for a given time and searches for the time at which it has settled. The constructor makes that
 * time the animation's length, run starts it or jumps to the end, and interpolated turns Qt's
 * progress back into seconds to ask the spring for the position.
 */
#include "ui/design/SpringAnimation.h"

#include <QSignalBlocker>

#include <cmath>
#include <numbers>

#include "ui/design/Motion.h"

namespace corvella {

namespace {

constexpr double settledDistance = 0.001;
constexpr double settlingStep = 0.001;
constexpr double longestSettling = 10;

double angularFrequency(const Spring& spring) { return 2 * std::numbers::pi / spring.response; }

// An upper bound of the distance to the end at `seconds`: the oscillation's
// envelope when it is underdamped, the distance itself otherwise (it then
// approaches the end without crossing it).
double distanceBound(const Spring& spring, double seconds)
{
    const double zeta = spring.dampingFraction;
    if (zeta < 1) {
        const double omega = angularFrequency(spring);
        const double dampedOmega = omega * std::sqrt(1 - zeta * zeta);
        const double ratio = zeta * omega / dampedOmega;
        return std::exp(-zeta * omega * seconds) * std::sqrt(1 + ratio * ratio);
    }
    return std::abs(1 - spring.progress(seconds));
}

} // namespace

double Spring::progress(double seconds) const
{
    // A response that isn't positive, NaN included, means no motion: the spring counts as already
    // at its end.
    if (!(response > 0) || seconds <= 0) {
        return response > 0 ? 0 : 1;
    }
    const double omega = angularFrequency(*this);
    const double zeta = dampingFraction;
    if (zeta < 1) {
        const double dampedOmega = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * seconds);
        return 1 -
            decay * (std::cos(dampedOmega * seconds) + zeta * omega / dampedOmega * std::sin(dampedOmega * seconds));
    }
    // Critical damping needs its own formula: the one below would divide by fast - slow, which is
    // 0 when zeta is 1.
    if (zeta == 1) {
        return 1 - std::exp(-omega * seconds) * (1 + omega * seconds);
    }
    const double root = std::sqrt(zeta * zeta - 1);
    const double fast = -omega * (zeta + root);
    const double slow = -omega * (zeta - root);
    return 1 - (fast * std::exp(slow * seconds) - slow * std::exp(fast * seconds)) / (fast - slow);
}

// Steps by 1 ms until the bound is within 0.001, or stops at about 10 s. Response 0.5 with damping
// 1 takes about 0.735 s. The envelope keeps an underdamped spring from counting as settled where
// it merely crosses the end.
double Spring::settlingDuration() const
{
    if (!(response > 0)) {
        return 0;
    }
    double seconds = 0;
    while (seconds < longestSettling && distanceBound(*this, seconds) > settledDistance) {
        seconds += settlingStep;
    }
    return seconds;
}

SpringAnimation::SpringAnimation(Spring spring, QObject* parent)
    : QVariantAnimation(parent)
    , spring_(spring)
{
    setDuration(int(std::ceil(spring_.settlingDuration() * 1000)));
}

void SpringAnimation::run(const QVariant& from, const QVariant& to)
{
    stop();
    if (!Motion::animationsEnabled() || duration() == 0) {
        {
            // Setting the values may report them on its own; report the end once.
            const QSignalBlocker blocker(this);
            setStartValue(to);
            setEndValue(to);
        }
        Q_EMIT valueChanged(to);
        return;
    }
    setStartValue(from);
    setEndValue(to);
    start();
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    // Progress is read as elapsed time, so the easing curve must stay linear, Qt's default. An
    // underdamped position may pass 1 and overshoot; the last frame is set to exactly 1 because
    // the spring may still be 0.001 away.
    const double seconds = progress * duration() / 1000.0;
    const double position = progress >= 1 ? 1 : spring_.progress(seconds);
    return QVariantAnimation::interpolated(from, to, qreal(position));
}

} // namespace corvella
