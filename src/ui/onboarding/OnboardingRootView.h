#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/Scheduler.h"
#include "state/CorvellaStore.h"
#include "ui/QueuedRefresh.h"
#include "ui/design/ColorScheme.h"
#include "ui/onboarding/OnboardingSetupStep.h"
#include "ui/onboarding/ScheduledTransition.h"

class QGridLayout;

namespace corvella {

class OnboardingPermissionStep;
class OnboardingStateModel;
class OnboardingStepIndicator;
class PlainButton;

// The whole content of the onboarding window: a header with the product
// mark and the step indicator, the current step, and a footer of navigation
// buttons. It reads the step from the step model and trust, apps and
// shortcuts from the store, moves between steps by writing the step model,
// sends the steps' commands through the store's delegate (nothing without
// one) and ends onboarding through `onDismiss` (true: tile now).
//
// The footer and the indicator follow a step change at once; the step view
// is replaced from a queued refresh, after the click that changed the step, so
// a step is always built anew (the welcome demo opens tidy again). A step
// change from the footer cross-fades the two: a picture of the step that
// left fades out over the new one.
//
// Main thread only; the store, the step model and the scheduler must
// outlive the view.
class OnboardingRootView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize contentSize{512, 428};

    OnboardingRootView(CorvellaStore& store, OnboardingStateModel& state, std::function<void(bool tileNow)> onDismiss,
                       Scheduler& scheduler, ColorScheme scheme, QWidget* parent = nullptr);
    ~OnboardingRootView() override;

    ColorScheme colorScheme() const { return scheme_; }
    QWidget* stepView() const { return stepView_; }
    OnboardingStepIndicator& stepIndicator() const { return *indicator_; }
    // While a cross-fade runs, how opaque the picture of the step that left
    // still is over the new one; none otherwise.
    std::optional<double> leavingStepOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class LeavingStep;

    QWidget* makeHeader();
    QWidget* makeFooter();
    QWidget* makeStepView();
    OnboardingSetupStep::Content setupContent() const;
    // Runs the command on the store's delegate as it is now; nothing without one.
    void send(const std::function<void(CorvellaActionDelegate&)>& command) const;

    void moveToStep(int step);
    void handleStepChange();
    void handleStoreChange(StoreProperty property);
    void updateFooter();
    void replaceStepView(bool crossFade);
    void showCrossFade(double progress);

    CorvellaStore& store_;
    OnboardingStateModel& state_;
    std::function<void(bool)> onDismiss_;
    Scheduler& scheduler_;
    ColorScheme scheme_;

    OnboardingStepIndicator* indicator_ = nullptr;
    QWidget* footer_ = nullptr;
    PlainButton* skip_ = nullptr;
    PlainButton* back_ = nullptr;
    PlainButton* later_ = nullptr;
    PlainButton* forward_ = nullptr;
    PlainButton* finish_ = nullptr;

    QGridLayout* stepArea_ = nullptr;
    QWidget* stepView_ = nullptr;
    QPointer<LeavingStep> leavingStep_;
    QPointer<OnboardingPermissionStep> permissionStep_;
    QPointer<OnboardingSetupStep> setupStep_;
    bool crossFadeRequested_ = false;
    QueuedRefresh replaceStep_;
    ScheduledTransition crossFade_;
};

} // namespace corvella
