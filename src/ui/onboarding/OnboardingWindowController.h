#pragma once

#include <memory>

#include "platform/Accessibility.h"
#include "platform/Scheduler.h"
#include "state/CorvellaStore.h"
#include "state/OnboardingWindow.h"
#include "ui/onboarding/OnboardingStateModel.h"

namespace corvella {

// The onboarding window's controller and its trust watch. The window itself
// is not built yet: show selects the step and starts the watch, nothing is
// shown, and the watch runs until windowWillClose() or dismiss().
//
// The watch reads trust without prompting at once, every 0.5 s, and twice
// after each trust-changed hint of the platform (0.25 s after it, then 0.6 s
// after that recheck). Whenever the answer differs from the store's isTrusted
// it writes the store, and on a change to true it calls
// onAccessibilityGranted. It compares with the store, so a grant the
// controller's own store update recorded first calls nothing.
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

    // The window closing (its close button included): stops the watch and
    // nothing else; no setting is written.
    void windowWillClose();
    // How the views end onboarding: stops the watch, closes the window, then
    // completes onboarding through the store's delegate when it has one.
    void dismiss(bool tileNow);

    // Stops any running watch, rechecks at once, then watches.
    void startAccessibilityPolling();
    // Safe to repeat. Rechecks already scheduled by hints still run.
    void stopAccessibilityPolling();
    void recheckTrust();

private:
    void recheckAfterTrustHint();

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
};

} // namespace corvella
