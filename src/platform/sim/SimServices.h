/*
 * Declares thin implementations of several platform interfaces over one simulated desktop. Apart
 * from the event source, each class holds just a shared pointer to that desktop and keeps no state
 * of its own. Instances built on the same desktop therefore see each other's changes, and each
 * keeps the desktop alive.
 */
#pragma once

#include <memory>

#include "platform/Beeper.h"
#include "platform/EventSource.h"
#include "platform/LoginItems.h"
#include "platform/MotionPreference.h"
#include "platform/OutsidePressMonitor.h"
#include "platform/Screens.h"
#include "platform/WindowServer.h"
#include "platform/sim/SimulatedDesktop.h"

// The small services of the simulated Platform, each answering from the
// desktop's model.

namespace corvella {

class SimWindowServer final : public WindowServer {
public:
    explicit SimWindowServer(std::shared_ptr<SimulatedDesktop> desktop);
    // Empty when the desktop has its window list marked as unavailable.
    std::optional<std::vector<WindowListEntry>> onScreenWindows() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

class SimScreens final : public Screens {
public:
    explicit SimScreens(std::shared_ptr<SimulatedDesktop> desktop);
    std::vector<Screen> currentScreens() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

// Registering and unregistering set the status that status() reads back, unless the desktop has a
// failure chosen for them.
class SimLoginItems final : public LoginItems {
public:
    explicit SimLoginItems(std::shared_ptr<SimulatedDesktop> desktop);
    LoginItemStatus status() override;
    LoginItemResult registerItem() override;
    LoginItemResult unregisterItem() override;

private:
    // Makes the logged status change for both public calls; `kind` only affects the log entry.
    LoginItemResult change(SimCallKind kind, LoginItemStatus status);

    std::shared_ptr<SimulatedDesktop> desktop_;
};

// Every callback is delivered from the desktop's knobs, so there is nothing to
// watch and nothing pending.
class SimEventSource final : public EventSource {
public:
    std::optional<int> fileDescriptor() override;
    void dispatchPending() override;
};

class SimBeeper final : public Beeper {
public:
    explicit SimBeeper(std::shared_ptr<SimulatedDesktop> desktop);
    void beep() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

// Reads the preference anew on each call, so a changed setting shows at the next one.
class SimMotionPreference final : public MotionPreference {
public:
    explicit SimMotionPreference(std::shared_ptr<SimulatedDesktop> desktop);
    bool prefersReducedMotion() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

class SimOutsidePressMonitor final : public OutsidePressMonitor {
public:
    explicit SimOutsidePressMonitor(std::shared_ptr<SimulatedDesktop> desktop);
    // The returned token is the only handle for removing the callback, so the caller has to keep
    // it.
    ObserverToken addObserver(std::function<void()> onPress) override;
    void removeObserver(ObserverToken token) override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
