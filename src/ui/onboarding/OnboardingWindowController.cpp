#include "ui/onboarding/OnboardingWindowController.h"

#include <algorithm>
#include <chrono>

namespace corvella {

namespace {

using namespace std::chrono_literals;

constexpr auto pollInterval = 500ms;
constexpr auto firstRecheckAfterHint = 250ms;
constexpr auto secondRecheckAfterHint = 600ms;
constexpr int lastStep = 2;

} // namespace

OnboardingWindowController::OnboardingWindowController(CorvellaStore& store, Accessibility& accessibility,
                                                       Scheduler& scheduler)
    : store_(store), accessibility_(accessibility), scheduler_(scheduler)
{
}

OnboardingWindowController::~OnboardingWindowController()
{
    stopAccessibilityPolling();
}

void OnboardingWindowController::show(int startingAt)
{
    state_.setStep(std::clamp(startingAt, 0, lastStep));
    startAccessibilityPolling();
}

void OnboardingWindowController::windowWillClose()
{
    stopAccessibilityPolling();
}

void OnboardingWindowController::dismiss(bool tileNow)
{
    stopAccessibilityPolling();
    if (auto* delegate = store_.delegate()) {
        delegate->triggerCompleteOnboarding(tileNow);
    }
}

void OnboardingWindowController::startAccessibilityPolling()
{
    stopAccessibilityPolling();
    recheckTrust();
    trustObserver_ = accessibility_.addTrustChangedObserver([this] { recheckAfterTrustHint(); });
    pollTimer_ = scheduler_.every(pollInterval, [this] { recheckTrust(); });
    polling_ = true;
}

void OnboardingWindowController::stopAccessibilityPolling()
{
    if (!polling_) {
        return;
    }
    pollTimer_.cancel();
    pollTimer_ = {};
    accessibility_.removeTrustChangedObserver(trustObserver_);
    trustObserver_ = {};
    polling_ = false;
}

void OnboardingWindowController::recheckTrust()
{
    const bool trusted = accessibility_.isTrusted();
    if (trusted == store_.isTrusted()) {
        return;
    }
    store_.setIsTrusted(trusted);
    if (trusted && onAccessibilityGranted) {
        onAccessibilityGranted();
    }
}

void OnboardingWindowController::recheckAfterTrustHint()
{
    std::weak_ptr<OnboardingWindowController*> weak = lifetime_;
    scheduler_.after(firstRecheckAfterHint, [weak] {
        const auto controller = weak.lock();
        if (!controller) {
            return;
        }
        (*controller)->recheckTrust();
        (*controller)->scheduler_.after(secondRecheckAfterHint, [weak] {
            if (const auto stillThere = weak.lock()) {
                (*stillThere)->recheckTrust();
            }
        });
    });
}

} // namespace corvella
