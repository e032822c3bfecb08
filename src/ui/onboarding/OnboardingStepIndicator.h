#pragma once

#include <QColor>
#include <QWidget>

#include <array>

#include "platform/Scheduler.h"
#include "ui/design/ColorScheme.h"
#include "ui/onboarding/ScheduledTransition.h"

namespace corvella {

// The three capsules in the onboarding header, one per step: the current
// step's wide and in the brand colour, the steps done narrow and green, the
// steps to come narrow and grey. A change of step moves widths and colours
// along a spring.
class OnboardingStepIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int stepCount = 3;
    static constexpr double capsuleHeight = 6;
    static constexpr double spacing = 5;
    static constexpr double currentWidth = 22;
    static constexpr double otherWidth = 8;

    struct Capsule {
        double width;
        QColor fill;
    };
    using Capsules = std::array<Capsule, stepCount>;

    OnboardingStepIndicator(int currentStep, Scheduler& scheduler, ColorScheme scheme, QWidget* parent = nullptr);

    int currentStep() const { return currentStep_; }
    void setCurrentStep(int step);

    // The capsules at rest for a step.
    static Capsules capsules(int currentStep, ColorScheme scheme);
    // The capsules as drawn now, on the way to the current step's.
    const Capsules& displayedCapsules() const { return displayed_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveTowardsTarget(double progress);

    int currentStep_;
    ColorScheme scheme_;
    Capsules from_;
    Capsules displayed_;
    ScheduledTransition transition_;
};

} // namespace corvella
