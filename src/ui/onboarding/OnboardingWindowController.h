#pragma once

#include <QPointer>

#include <memory>

#include "platform/Accessibility.h"
#include "platform/Scheduler.h"
#include "state/CorvellaStore.h"
#include "state/OnboardingWindow.h"
#include "ui/design/ColorScheme.h"
#include "ui/onboarding/OnboardingRootView.h"
#include "ui/onboarding/OnboardingStateModel.h"

class QWidget;

namespace corvella {

// The onboarding window's controller and its trust watch.
//
// The first show builds the window (512 × 428, "Welcome to Corvella", in the
// window manager's own frame, fixed size, no minimise button, movable by its
// background) with an
// OnboardingRootView in the live colour scheme, and centres it; every show
// selects the step, restarts the watch, and raises and activates the window.
// Closing only hides it: the next show brings back the same window where it
// was. The root view is built anew when the application's appearance turns
// from dark to light or back.
//
// The watch reads trust without prompting at once, every 0.5 s, and twice
// after each trust-changed hint of the platform (0.25 s after it, then 0.6 s
// after that recheck). Whenever the answer differs from the store's isTrusted
// it writes the store, and on a change to true it calls
// onAccessibilityGranted. It compares with the store, so a grant the
// controller's own store update recorded first calls nothing. It runs until
// the window closes or onboarding is dismissed.
//
// Main thread only; store, accessibility and scheduler must outlive it.
class OnboardingWindowController final : public OnboardingWindow {
public:
    OnboardingWindowController(CorvellaStore& store, Accessibility& accessibility, Scheduler& scheduler);
    ~OnboardingWindowController() override;
    OnboardingWindowController(const OnboardingWindowController&) = delete;
    OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

    void show(int startingAt) override;

    OnboardingStateModel& state() { return state_; }
    // The window once the first show has built it, else none.
    QWidget* window() const { return window_.get(); }
    OnboardingRootView* rootView() const { return rootView_; }

    // The window closing (its close button, or hiding it): stops the watch
    // and nothing else; no setting is written.
    void windowWillClose();
    // How the views end onboarding: stops the watch, hides the window, then
    // completes onboarding through the store's delegate when it has one.
    void dismiss(bool tileNow);

    // Stops any running watch, rechecks at once, then watches.
    void startAccessibilityPolling();
    // Safe to repeat. Rechecks already scheduled by hints still run.
    void stopAccessibilityPolling();
    void recheckTrust();

private:
    void recheckAfterTrustHint();
    void buildWindow();
    void showRootView(ColorScheme scheme);
    void followAppearance();

    CorvellaStore& store_;
    Accessibility& accessibility_;
    Scheduler& scheduler_;
    OnboardingStateModel state_;
    TimerHandle pollTimer_;
    bool polling_ = false;
    ObserverToken trustObserver_;
    // Rechecks scheduled by hints are never cancelled; they hold this weakly
    // and do nothing once the controller is gone.
    std::shared_ptr<OnboardingWindowController*> lifetime_ = std::make_shared<OnboardingWindowController*>(this);
    // Declared after the state its views read, so it goes first.
    std::unique_ptr<QWidget> window_;
    QPointer<OnboardingRootView> rootView_;
    ColorScheme scheme_ = ColorScheme::dark;
};

} // namespace corvella
