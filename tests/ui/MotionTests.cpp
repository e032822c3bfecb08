/*
 * Checks the spring curve, the Qt animation that plays it, and the Motion helpers for reduced
 * motion and easing curves. The curves are evaluated at chosen times and the animation is moved
 * with setCurrentTime or run with animations switched off, so nothing here waits for real time.
 * The motion preference is state shared through Motion, so the test that installs one also takes
 * it out again.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include <memory>

#include "DesignTestSupport.h"
#include "platform/MotionPreference.h"
#include "ui/design/Motion.h"
#include "ui/design/SpringAnimation.h"

namespace corvella {
namespace {

// Answers from a plain field, so a test can change the preference between two queries.
class FixedMotionPreference final : public MotionPreference {
public:
    bool reduce = false;
    bool prefersReducedMotion() override { return reduce; }
};

TEST(SpringTest, AStepStartsAtRestAndSettlesAtItsEnd)
{
    const Spring spring = Spring::tap();
    EXPECT_DOUBLE_EQ(spring.progress(0), 0);
    EXPECT_NEAR(spring.progress(spring.settlingDuration()), 1, 0.001);
    EXPECT_NEAR(spring.progress(2), 1, 1e-9);
}

TEST(SpringTest, OnlyAnUnderdampedSpringOvershoots)
{
    // Samples the first two seconds in steps of a millisecond. A curve that only climbs towards
    // its end gives a peak of at most 1.
    const auto peak = [](const Spring& spring) {
        double highest = 0;
        for (double t = 0; t < 2; t += 0.001) {
            highest = std::max(highest, spring.progress(t));
        }
        return highest;
    };
    // The second value is the damping: 0.8 is below 1 and overshoots by about 1.5 %, while 1 and
    // 1.5 approach the end from below.
    EXPECT_GT(peak(Spring{0.42, 0.8, 0}), 1.001);
    EXPECT_LE(peak(Spring{0.3, 1, 0}), 1.0);
    EXPECT_LE(peak(Spring{0.3, 1.5, 0}), 1.0);
}

TEST(SpringTest, TheResponseSetsThePace)
{
    // Halving the response halves the time to the same point of the curve.
    const Spring slow{0.4, 0.85, 0};
    const Spring fast{0.2, 0.85, 0};
    // Both times are a quarter of their response: 0.05 / 0.2 = 0.1 / 0.4.
    EXPECT_NEAR(fast.progress(0.05), slow.progress(0.1), 1e-12);
    EXPECT_NEAR(fast.settlingDuration() * 2, slow.settlingDuration(), 0.003);
    EXPECT_GT(Spring::tap().settlingDuration(), 0.1);
    EXPECT_LT(Spring::tap().settlingDuration(), 0.5);
}

TEST(SpringAnimationTest, WithAnimationsOffTheValueJumpsToItsEnd)
{
    const test::AnimationsOff animationsOff;
    SpringAnimation animation(Spring::tap());
    std::vector<double> reported;
    // Connected before run(), so a report of the start value would be recorded too and fail the
    // comparison with the single 1.0.
    QObject::connect(&animation, &QVariantAnimation::valueChanged,
                     [&reported](const QVariant& value) { reported.push_back(value.toDouble()); });

    animation.run(0.0, 1.0);

    EXPECT_EQ(reported, std::vector<double>{1.0});
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
}

TEST(SpringAnimationTest, TheValueFollowsTheSpring)
{
    const Spring spring{0.42, 0.8, 0};
    SpringAnimation animation(spring);
    animation.setStartValue(10.0);
    animation.setEndValue(20.0);

    animation.setCurrentTime(animation.duration() / 4);
    // The first division is in whole milliseconds, as in the call above, so both sides use the
    // same instant: a duration of 450 would give 112 ms, then 0.112 s.
    const double seconds = animation.duration() / 4 / 1000.0;
    EXPECT_NEAR(animation.currentValue().toDouble(), 10 + 10 * spring.progress(seconds), 1e-6);

    animation.setCurrentTime(animation.duration());
    // Compared exactly, although the spring itself may still be up to 0.001 short at its settling
    // time, which would give 19.99 here.
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 20);
}

TEST(MotionTest, ReducedMotionComesFromThePlatformPreference)
{
    EXPECT_FALSE(Motion::prefersReducedMotion());

    FixedMotionPreference preference;
    Motion::setMotionPreference(&preference);
    EXPECT_FALSE(Motion::prefersReducedMotion());
    // Changed after installation: the preference is asked at each query, not remembered from when
    // it was set.
    preference.reduce = true;
    EXPECT_TRUE(Motion::prefersReducedMotion());

    // The preference is a local object, so its pointer has to be withdrawn before the test
    // returns.
    Motion::setMotionPreference(nullptr);
    EXPECT_FALSE(Motion::prefersReducedMotion());
}

TEST(MotionTest, TimingCurvesHaveTheirShape)
{
    using Motion::TimingCurve;
    for (const TimingCurve curve :
         {TimingCurve::linear, TimingCurve::easeIn, TimingCurve::easeOut, TimingCurve::easeInOut}) {
        const QEasingCurve easing = Motion::easingCurve(curve);
        EXPECT_NEAR(easing.valueForProgress(0), 0, 1e-6);
        EXPECT_NEAR(easing.valueForProgress(1), 1, 1e-6);
    }
    // At half time easing in lags behind the linear 0.5 and easing out runs ahead of it; the
    // symmetric curve crosses it.
    EXPECT_LT(Motion::easingCurve(TimingCurve::easeIn).valueForProgress(0.5), 0.4);
    EXPECT_GT(Motion::easingCurve(TimingCurve::easeOut).valueForProgress(0.5), 0.6);
    EXPECT_NEAR(Motion::easingCurve(TimingCurve::easeInOut).valueForProgress(0.5), 0.5, 1e-3);
    EXPECT_NEAR(Motion::easingCurve(TimingCurve::linear).valueForProgress(0.3), 0.3, 1e-9);
}

} // namespace
} // namespace corvella
