#pragma once

#include <cstdint>
#include <vector>

#include <xcb/xcb.h>

// What changed between two looks at the client windows, in the terms the
// notifications use. Pure.

namespace corvella::x11 {

struct TrackedWindow {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::int32_t pid = 0;
    bool hidden = false;

    friend bool operator==(const TrackedWindow&, const TrackedWindow&) = default;
};

struct DesktopChange {
    enum class Kind {
        applicationLaunched,   // a process's first window came
        windowCreated,         // another window of a process that had windows
        windowMiniaturized,
        windowDeminiaturized,
        windowDestroyed,
        applicationHidden,     // every window of the process is hidden now
        applicationUnhidden,   // one of its windows is back
        applicationTerminated, // its last window went
    };

    Kind kind = Kind::windowCreated;
    std::int32_t pid = 0;
    xcb_window_t window = XCB_WINDOW_NONE;  // none for the application changes

    friend bool operator==(const DesktopChange&, const DesktopChange&) = default;
};

// The changes from `before` to `after` (each a list of windows in the order
// they were managed): launches first, then the window changes in window order,
// then hiding and unhiding, then terminations.
std::vector<DesktopChange> desktopChanges(const std::vector<TrackedWindow>& before,
                                          const std::vector<TrackedWindow>& after);

} // namespace corvella::x11
