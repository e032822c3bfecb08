#pragma once

#include <functional>

#include "platform/ObserverToken.h"

namespace corvella {

// Reports pointer presses outside this application's windows, so that the
// dashboard panel closes on a click in another application. Presses in our own
// windows are not reported, and neither is losing the focus.
class OutsidePressMonitor {
public:
    virtual ~OutsidePressMonitor() = default;

    // M. Calls `onPress` on the main thread for each left or right button
    // press in another application's window or on the desktop; returns the
    // token for removal.
    virtual ObserverToken addObserver(std::function<void()> onPress) = 0;
    // M. After it returns, that observer is never called again; may be called
    // from inside it.
    virtual void removeObserver(ObserverToken token) = 0;
};

} // namespace corvella
