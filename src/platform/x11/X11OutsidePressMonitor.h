#pragma once

#include <memory>

#include "platform/OutsidePressMonitor.h"
#include "platform/x11/CallbackList.h"
#include "platform/x11/EventRouter.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// Pointer presses anywhere, from XInput 2 raw button events on the root
// window; a press is ours when the window under the pointer belongs to our
// process.
class X11OutsidePressMonitor final : public OutsidePressMonitor, private EventConsumer {
public:
    explicit X11OutsidePressMonitor(std::shared_ptr<X11Context> context);
    ~X11OutsidePressMonitor() override;

    X11OutsidePressMonitor(const X11OutsidePressMonitor&) = delete;
    X11OutsidePressMonitor& operator=(const X11OutsidePressMonitor&) = delete;

    ObserverToken addObserver(std::function<void()> onPress) override;
    void removeObserver(ObserverToken token) override;

private:
    void consume(const xcb_generic_event_t& event) override;
    bool pointerOverOwnWindow();

    std::shared_ptr<X11Context> context_;
    std::uint8_t inputOpcode_ = 0;
    CallbackList<> observers_;
};

} // namespace corvella::x11
