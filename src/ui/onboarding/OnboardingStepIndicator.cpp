/*
 * Draws the row of step capsules and animates it from one step to the next. A new step stores the
 * capsules as they look at that moment and starts a transition, whose callback blends them towards
 * the resting look of the current step and asks for a repaint. Painting reads only the displayed
 * capsules, so it needs no knowledge of the animation.
 */
#include "ui/onboarding/OnboardingStepIndicator.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr Spring stepSpring{0.2, 0.85, 0};

// Progress is not clamped, so a spring may overshoot: from 8 to 22 at 1.1 gives 23.4.
double interpolate(double from, double to, double progress) { return from + (to - from) * progress; }

// Clamped, unlike the widths, because colour channels must stay between 0 and 1. An overshoot
// simply holds the target colour.
QColor interpolate(const QColor& from, const QColor& to, double progress)
{
    const double amount = std::clamp(progress, 0.0, 1.0);
    return QColor::fromRgbF(
        float(interpolate(from.redF(), to.redF(), amount)), float(interpolate(from.greenF(), to.greenF(), amount)),
        float(interpolate(from.blueF(), to.blueF(), amount)), float(interpolate(from.alphaF(), to.alphaF(), amount)));
}

} // namespace

OnboardingStepIndicator::OnboardingStepIndicator(int currentStep, Scheduler& scheduler, ColorScheme scheme,
                                                 QWidget* parent)
    : QWidget(parent)
    , currentStep_(currentStep)
    , scheme_(scheme)
    , from_(capsules(currentStep, scheme))
    , displayed_(from_)
    , transition_(scheduler, [this](double progress) { moveTowardsTarget(progress); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnboardingStepIndicator::setCurrentStep(int step)
{
    if (step == currentStep_) {
        return;
    }
    currentStep_ = step;
    // Starting from what is on screen, not from the old step's resting look, avoids a jump when
    // the step changes during a transition.
    from_ = displayed_;
    transition_.run(stepSpring);
}

// For step 1 the widths are 8, 22 and 8: done, current, to come. A step of 3 or more makes every
// capsule narrow and done.
OnboardingStepIndicator::Capsules OnboardingStepIndicator::capsules(int currentStep, ColorScheme scheme)
{
    const QColor done = SystemColors::withOpacity(CorvellaPalette::emerald().base, 0.8);
    const QColor toCome =
        SystemColors::withOpacity(SystemColors::primary(scheme), scheme == ColorScheme::dark ? 0.18 : 0.16);
    Capsules result{};
    for (int index = 0; index < stepCount; ++index) {
        if (index == currentStep) {
            result[std::size_t(index)] = {currentWidth, CorvellaPalette::brand().base};
        } else {
            result[std::size_t(index)] = {otherWidth, index < currentStep ? done : toCome};
        }
    }
    return result;
}

QSize OnboardingStepIndicator::sizeHint() const
{
    // One wide capsule and two narrow ones with their gaps: 22 + 2 × (8 + 5) = 48, whichever of
    // the three steps is current.
    const double width = currentWidth + (stepCount - 1) * (otherWidth + spacing);
    return {int(std::ceil(width)), int(capsuleHeight)};
}

void OnboardingStepIndicator::moveTowardsTarget(double progress)
{
    // The target is derived anew on each call, so only the start of the transition has to be
    // stored.
    const Capsules target = capsules(currentStep_, scheme_);
    for (std::size_t index = 0; index < displayed_.size(); ++index) {
        displayed_[index] = {interpolate(from_[index].width, target[index].width, progress),
                             interpolate(from_[index].fill, target[index].fill, progress)};
    }
    update();
}

void OnboardingStepIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = (height() - capsuleHeight) / 2;
    double x = 0;
    for (const Capsule& capsule : displayed_) {
        // A shrinking capsule that overshoots far enough would get a negative width; it is drawn
        // empty instead. The advance below keeps the raw width, so what one capsule loses still
        // balances what another gains.
        const QRectF frame(x, top, std::max(0.0, capsule.width), capsuleHeight);
        painter.fillPath(ContinuousCorners::roundedRect(frame, capsuleHeight / 2), capsule.fill);
        x += capsule.width + spacing;
    }
}

} // namespace corvella
