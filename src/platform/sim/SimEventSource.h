#pragma once

#include "platform/EventSource.h"

namespace corvella {

// Every callback is delivered from the desktop's knobs, so there is nothing to
// watch and nothing pending.
class SimEventSource final : public EventSource {
public:
    std::optional<int> fileDescriptor() override;
    void dispatchPending() override;
};

} // namespace corvella
