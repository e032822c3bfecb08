#pragma once

#include <QVariantAnimation>

namespace corvella {

// A spring described as the views describe it: the response (the period of
// the undamped oscillation, in seconds) and the damping fraction (1 settles
// without overshoot, less overshoots). The blend duration only matters when
// one spring animation takes over another mid-flight, which nothing here does.
struct Spring {
    double response = 0.5;
    double dampingFraction = 0.825;
    double blendDuration = 0;

    // The spring around a tap on a segmented picker or a switch.
    static constexpr Spring tap() { return {0.18, 0.85, 0}; }

    // The position at `seconds` of a unit step from 0 to 1 started at rest:
    // 0 at the start, tending to 1 (beyond it while overshooting).
    double progress(double seconds) const;

    // The time after which the position stays within 0.001 of its end.
    double settlingDuration() const;
};

// A QVariantAnimation that moves its value along a spring: its duration is
// the spring's settling duration and the value may overshoot `endValue`.
// Animates nothing when the global switch is off: the value jumps at start.
class SpringAnimation : public QVariantAnimation {
    Q_OBJECT

public:
    explicit SpringAnimation(Spring spring, QObject* parent = nullptr);

    // Runs from `from` to `to`; with animations off only `to` is reported.
    void run(const QVariant& from, const QVariant& to);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    Spring spring_;
};

} // namespace corvella
