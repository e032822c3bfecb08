#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/ApplicationIdentifier.h"
#include "platform/HotKeys.h"
#include "platform/LoginItems.h"
#include "platform/Scheduler.h"
#include "platform/Screens.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "platform/sim/SimulatedDesktop.h"

// The simulated desktop's state, shared by the desktop's knobs and the
// simulated Platform objects. Nothing here locks: callers hold the desktop's
// mutex (DesktopAccess) while they touch the model, and copy out any callback
// before they call it.

namespace corvella {

using AttributeResults = std::map<std::string, AXAttributeResult, std::less<>>;

struct SimApplication {
    SimApplicationSpec spec;
    bool running = true;
    std::optional<std::uint32_t> focusedWindow;
    Scheduler::Duration messagingTimeout;
    AttributeResults readResults;
};

struct WriteFault {
    AXError code = AXError::failure;
    std::optional<std::size_t> remaining;  // none: every write
};

struct SimWindow {
    SimWindowSpec spec;
    bool open = true;
    AttributeResults readResults;
    std::map<std::string, WriteFault, std::less<>> writeFaults;
};

struct SimObserver {
    std::int32_t pid = 0;
    std::shared_ptr<const AXObserverCallback> callback;
    std::vector<std::pair<AXElement, std::string>> registrations;
};

struct WorkspaceSubscriber {
    WorkspaceEvent event = WorkspaceEvent::activeSpaceChanged;
    std::shared_ptr<const WorkspaceObserver> observer;
};

// One place in the stack: a window by number, or a bare list entry.
using StackItem = std::variant<std::uint32_t, WindowListEntry>;

inline constexpr Scheduler::Duration defaultMessagingTimeout = std::chrono::seconds(6);

struct DesktopModel {
    // Screens and applications
    std::vector<Screen> screens;
    std::map<std::int32_t, SimApplication> applications;  // terminated ones too
    std::vector<std::int32_t> workspaceOrder;             // running pids, in order
    std::optional<std::int32_t> frontmost;
    std::optional<std::string> ownBundleIdentifier = std::string(applicationIdentifier);
    std::int32_t nextPid = 1001;

    // Windows
    std::map<std::uint32_t, SimWindow> windows;  // closed ones too
    std::vector<StackItem> stack;                // front to back
    std::uint32_t nextWindowNumber = 101;
    bool windowListAvailable = true;

    // Trust and Accessibility observers
    bool trusted = true;
    std::map<std::uint64_t, SimObserver> axObservers;
    std::uint64_t nextObserverId = 1;

    // Workspace services
    std::map<std::string, InstalledApplication, std::less<>> installedApplications;
    std::map<std::string, ApplicationDescription, std::less<>> applicationsOnDisk;
    std::vector<std::string> openedURLSchemes{"https", "http"};
    bool newInstanceStarts = true;

    // Hot keys; registrations by reference, so in the order made
    std::vector<std::pair<std::uint32_t, std::uint32_t>> refusedHotKeys;
    bool hotKeyHandlerInstallFails = false;
    std::shared_ptr<const HotKeyHandler> hotKeyHandler;
    std::map<std::uint64_t, SimHotKey> hotKeys;
    std::uint64_t nextHotKeyRef = 1;

    // Small services
    LoginItemStatus loginItemStatus = LoginItemStatus::notRegistered;
    std::optional<std::string> loginItemFailure;
    bool prefersReducedMotion = false;

    // Observers by token; one counter, so no token is issued twice
    std::map<std::uint64_t, std::shared_ptr<const std::function<void()>>> trustObservers;
    std::map<std::uint64_t, WorkspaceSubscriber> workspaceObservers;
    std::map<std::uint64_t, std::shared_ptr<const std::function<void()>>> outsidePressObservers;
    std::uint64_t nextToken = 1;

    std::vector<SimCall> calls;

    // Lookups for knobs: they throw std::invalid_argument for an unknown id.
    SimApplication& runningApplication(std::int32_t pid);
    SimApplication& knownApplication(std::int32_t pid);
    SimWindow& openWindow(std::uint32_t number);
    SimWindow& knownWindow(std::uint32_t number);

    // Lookups for Platform calls: null when there is no such thing.
    SimApplication* findRunning(std::int32_t pid);
    SimWindow* findOpenWindow(const AXElement& element);

    std::int32_t addApplication(SimApplicationSpec spec);
    bool isOwnApplication(std::int32_t pid) const;
    void makeFrontmost(std::int32_t pid);
    RunningApplication record(const SimApplication& application) const;
    std::vector<RunningApplication> listedApplications() const;

    void raise(std::uint32_t number);
    std::vector<WindowListEntry> windowList() const;
    // The open windows of one process, front to back.
    std::vector<AXElement> windowElements(std::int32_t pid) const;

    void log(SimCall call);
};

// The window size a window grants for a requested one under its rules.
Size grantedSize(const SimSizeRules& rules, Size requested);
bool hasFixedSize(const SimSizeRules& rules);

AXElement windowElementOf(std::int32_t pid, std::uint32_t number);

// The simulated Platform objects' way into the desktop's lock and model.
struct DesktopAccess {
    template <class Action>
    static decltype(auto) locked(SimulatedDesktop& desktop, Action&& action)
    {
        const std::lock_guard lock(desktop.mutex_);
        return std::forward<Action>(action)(*desktop.model_);
    }

    static VirtualClock* clock(const SimulatedDesktop& desktop) { return desktop.clock_; }
};

} // namespace corvella
