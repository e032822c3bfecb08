#pragma once

#include <functional>

namespace corvella {

// The first-run window and its trust watch. One exists for the life of the
// process, created at step 0 with no watch running.
//
// Main thread only.
class OnboardingWindow {
public:
    virtual ~OnboardingWindow() = default;

    // Selects the step (0 welcome, 1 Accessibility permission, 2 app setup;
    // clamped to 0 through 2), restarts the trust watch and shows the window,
    // building it on first use. The watch writes CorvellaStore::isTrusted
    // whenever the trust it reads differs from the store's, until the window
    // closes.
    virtual void show(int startingAt) = 0;

    // Called by the trust watch each time it writes true to the store's
    // isTrusted (never when it finds the store already true).
    std::function<void()> onAccessibilityGranted;
};

} // namespace corvella
