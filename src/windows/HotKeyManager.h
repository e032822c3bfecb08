#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/HotKeys.h"
#include "windows/HotKeyAction.h"

namespace corvella {

// Registers the hot-key bindings it is given, records which registrations
// were refused, and turns each press into a HotKeyAction for the controller.
//
// Main thread only. The installed handler captures this object, so the
// destructor removes it (and gives up the registrations).
class HotKeyManager {
public:
    using ActionCallback = std::function<void(HotKeyAction action)>;

    // The hot keys must outlive the manager.
    HotKeyManager(HotKeys& hotKeys, ActionCallback onAction);
    ~HotKeyManager();

    HotKeyManager(const HotKeyManager&) = delete;
    HotKeyManager& operator=(const HotKeyManager&) = delete;

    // Replaces every registration with the given bindings, installing the
    // press handler first when it is not installed yet. While suspended it
    // only keeps the bindings for resume.
    void install(const HotKeyBindings& bindings);
    // Gives up every registration until resume, so that the presses they
    // would take reach the application's windows (a shortcut being
    // recorded). Installs meanwhile register nothing.
    void suspend();
    // Registers the bindings of the last install again, when suspended.
    void resume();
    // Gives up every registration; the handler and failedActions stay.
    void unregisterAll();
    // Removes the press handler (at termination); registrations stay.
    void removeHandler();

    // The bound actions whose registration was refused at the last install.
    const std::set<HotKeyAction>& failedActions() const { return failedActions_; }
    // The actions whose hot key is registered right now.
    std::set<HotKeyAction> registeredActions() const;

private:
    void installHandlerIfNeeded();
    void registerHotKey(HotKeyAction action, std::uint32_t keyCode, std::uint32_t modifiers);
    void dispatch(std::uint32_t hotKeyID);

    HotKeys& hotKeys_;
    ActionCallback onAction_;
    bool handlerInstalled_ = false;
    bool suspended_ = false;
    HotKeyBindings bindings_;
    std::map<HotKeyAction, HotKeyRef> refs_;
    std::set<HotKeyAction> failedActions_;
};

} // namespace corvella
