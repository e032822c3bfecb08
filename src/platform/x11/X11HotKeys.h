#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/x11/EventRouter.h"
#include "platform/x11/KeyRepeatFilter.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// Global hot keys as key grabs on the root window, taken for the combination
// with and without Num Lock and Caps Lock so that the lock keys do not matter.
class X11HotKeys final : public HotKeys, private EventConsumer {
public:
    explicit X11HotKeys(std::shared_ptr<X11Context> context);
    ~X11HotKeys() override;

    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    HotKeyStatus installHandler(HotKeyHandler handler) override;
    void removeHandler() override;
    HotKeyRegistration registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers, std::uint32_t signature,
                                      std::uint32_t id) override;
    HotKeyStatus unregisterHotKey(HotKeyRef ref) override;

private:
    struct Binding {
        HotKeyRef ref;
        xcb_keycode_t keycode = 0;
        std::uint16_t modifiers = 0;
        std::vector<std::uint16_t> grabbedMasks;  // modifiers plus each mix of the lock keys
        std::uint32_t signature = 0;
        std::uint32_t id = 0;
    };

    void consume(const xcb_generic_event_t& event) override;
    void handlePress(const xcb_key_press_event_t& event);
    HotKeyStatus grab(Binding& binding);
    std::uint16_t lockMasks();
    void ungrab(const Binding& binding);

    std::shared_ptr<X11Context> context_;
    std::shared_ptr<HotKeyHandler> handler_;
    std::vector<Binding> bindings_;
    std::uint64_t lastRef_ = 0;
    std::uint16_t numLockMask_ = 0;
    KeyRepeatFilter repeats_;
};

// The X modifier mask of a Carbon modifier mask (control, option, shift,
// command: Control, Mod1, Shift, Mod4); none when other bits are set.
std::optional<std::uint16_t> x11Modifiers(std::uint32_t carbonModifiers);

} // namespace corvella::x11
