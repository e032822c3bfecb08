#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "windows/ManagedApp.h"
#include "windows/TerminalWindow.h"
#include "windows/VisibleWindow.h"
#include "windows/WindowSystemServices.h"

// Window discovery (which managed applications run, which of their windows are
// visible and large enough to tile) and the binding of those windows to their
// Accessibility elements. Stateless; safe on the main thread and the worker.

namespace corvella {

class TerminalWindows {
public:
    TerminalWindows() = delete;

    // Every Accessibility call to an application waits at most this long.
    static constexpr double messagingTimeoutSeconds = 0.35;
    // Windows smaller than this are not worth tiling.
    static constexpr double minimumWidth = 160;
    static constexpr double minimumHeight = 100;
    // How far a window-list frame may lie from its element's frame when the
    // element does not report its window number.
    static constexpr double frameMatchTolerance = 12;

    // This application's own bundle identifier: the workspace's answer, else
    // the built-in identifier.
    static std::string selfBundleID(Workspace& workspace);
    // System applications that are never tiled.
    static const std::set<std::string>& excludedSystemBundleIDs();

    // The applications the allVisible scope manages: regular, running, with a
    // bundle identifier that is neither ours nor a system application's.
    static std::vector<RunningApplication> runningRegularApps(const WindowSystemServices& services);
    // The running instances of the given bundle identifiers (the selected
    // scope), each process once, whatever their activation policy.
    static std::vector<RunningApplication> runningApps(const WindowSystemServices& services,
                                                       const std::vector<std::string>& bundleIDs);
    static std::vector<std::int32_t> runningPIDs(const WindowSystemServices& services, AppScopeMode scope,
                                                 const std::vector<std::string>& bundleIDs);
    // The scope's on-screen windows, front to back. `bundleIDs` is ignored
    // under allVisible.
    static std::vector<VisibleWindow> visible(const WindowSystemServices& services, AppScopeMode scope,
                                              const std::vector<std::string>& bundleIDs);
    // The window to act on when the user names none: the frontmost
    // application's first window, else the first window.
    static std::optional<std::uint32_t> frontmostWindowID(const WindowSystemServices& services,
                                                          const std::vector<VisibleWindow>& among);

    // The given windows that could be bound to a tileable element (standard,
    // not minimised, not full screen, movable and resizable). The order is not
    // meaningful: callers sort the result or search it by window ID.
    static std::vector<TerminalWindow> accessible(const WindowSystemServices& services,
                                                  const std::vector<VisibleWindow>& matches);

private:
    // One acceptable window element of an application.
    struct AccessibleCandidate {
        AXElement element;
        Rect frame;  // as the Accessibility interface reports it
        std::optional<std::uint32_t> windowID;
        bool isFocused = false;
        std::string title;
    };

    // What the application element says about its focused window.
    struct FocusedWindow {
        std::optional<AXElement> element;
        std::optional<std::uint32_t> windowID;
    };

    static std::vector<TerminalWindow> accessibleForProcess(Accessibility& accessibility, std::int32_t pid,
                                                            const std::vector<VisibleWindow>& windows);
    static FocusedWindow focusedWindow(Accessibility& accessibility, const AXElement& application);
    static std::optional<AccessibleCandidate> candidate(Accessibility& accessibility, const AXElement& element,
                                                        const FocusedWindow& focused);
    static bool isTileable(Accessibility& accessibility, const AXElement& element);
    static std::optional<std::uint32_t> windowID(Accessibility& accessibility, const AXElement& element);
    static std::optional<Rect> frame(Accessibility& accessibility, const AXElement& element);
};

} // namespace corvella
