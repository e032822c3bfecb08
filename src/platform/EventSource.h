#pragma once

#include <optional>

namespace corvella {

// How a backend's events reach the application's event loop.
//
// Every callback of the platform layer (Accessibility observers and the trust
// hint, workspace notifications, the hot-key handler, the outside-press
// monitor) runs on the main thread from dispatchPending(), never from inside
// another call to the layer, so a caller is never re-entered by its own
// request. A backend without a queue of its own (the simulated desktop) may
// instead deliver from the call a test makes to fire an event. Callbacks may
// call back into the layer, including removing themselves.
class EventSource {
public:
    virtual ~EventSource() = default;

    // M. A descriptor the loop watches for readability, then calls
    // dispatchPending(); none when the backend has nothing to watch.
    virtual std::optional<int> fileDescriptor() = 0;
    // M. Delivers every event that has arrived so far, and returns. The loop
    // calls it when the descriptor is readable and before it blocks, because
    // replies read on the way can leave events queued while the descriptor
    // stays quiet.
    virtual void dispatchPending() = 0;
};

} // namespace corvella
