#pragma once

#include <memory>

#include "platform/EventSource.h"
#include "platform/x11/DesktopObserver.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The main connection's descriptor, and the delivery of everything that came
// in on it: xcb's own queue is drained as well as the socket, because replies
// read by our own requests leave events queued without the socket showing it.
class X11EventSource final : public EventSource {
public:
    explicit X11EventSource(std::shared_ptr<X11Context> context);

    std::optional<int> fileDescriptor() override;
    void dispatchPending() override;

private:
    std::shared_ptr<X11Context> context_;
    DesktopObserver desktopObserver_;
    bool dispatching_ = false;
};

} // namespace corvella::x11
