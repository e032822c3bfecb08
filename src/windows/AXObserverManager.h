#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/ObserverToken.h"
#include "platform/Workspace.h"
#include "windows/ManagedApp.h"
#include "windows/WindowSystemServices.h"

namespace corvella {

// Turns every change that can affect the managed windows into one short
// reason string for a single callback: the window notifications of each
// running watched application ("ax:AXWindowCreated", ...), and, system-wide,
// application launch, termination, hiding and unhiding ("appLaunched:<id>",
// ...), "spaceChanged" and "screenChanged". It decides nothing about tiling.
//
// Main thread only. Every platform callback captures this object; stop(),
// which the destructor also runs, removes them all, and the platform calls
// none of them after removal.
class AXObserverManager {
public:
    using EventCallback = std::function<void(const std::string& reason)>;

    // The services must outlive the manager.
    AXObserverManager(WindowSystemServices services, EventCallback onEvent);
    ~AXObserverManager();

    AXObserverManager(const AXObserverManager&) = delete;
    AXObserverManager& operator=(const AXObserverManager&) = delete;

    // Written by the controller; they take effect at the next syncAXObservers().
    AppScopeMode scope = AppScopeMode::selected;
    std::set<std::string> watchedBundleIDs;

    // Installs the workspace and screen observations, once until stop().
    void installSystemObserversIfNeeded();
    // Brings the per-process observers in line with the running watched
    // applications and the Accessibility trust.
    void syncAXObservers();
    // Removes every observer and observation.
    void stop();

    // The number of processes observed now (the store shows it).
    std::size_t activeObserverCount() const { return observers_.size(); }

private:
    using ObserverMap = std::map<std::int32_t, AXObserverId>;

    void addAXObserver(std::int32_t pid);
    void detachAll();
    // Returns the entry after the detached one.
    ObserverMap::iterator detachAXObserver(ObserverMap::iterator entry);
    void handleAXCallback(const std::string& notification);
    void handleApplicationEvent(const WorkspaceNotification& notification, const std::string& reasonPrefix,
                                bool resynchronise);
    std::optional<std::string> isWatchedApp(const std::optional<RunningApplication>& application);
    std::vector<std::int32_t> wantedPIDs();

    WindowSystemServices services_;
    EventCallback onEvent_;
    // One observer per watched process.
    ObserverMap observers_;
    // The five workspace observations; empty means not installed.
    std::vector<ObserverToken> workspaceTokens_;
    std::optional<ObserverToken> screenToken_;
};

} // namespace corvella
