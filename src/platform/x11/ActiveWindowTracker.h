#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/DesktopApplications.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// Each application's most recently active window, as the window manager named
// it in _NET_ACTIVE_WINDOW. Our own windows never count, so that opening our
// panel leaves the other applications' focus as it was. Any thread.
//
// Processes that share an application identity are one application for the
// focused window: every xterm is a process of its own, yet only the xterm that
// was active last has the focused window of the terminal application.
class ActiveWindowTracker {
public:
    ActiveWindowTracker(std::int32_t ownPid, DesktopApplications& applications)
        : ownPid_(ownPid), applications_(applications)
    {
    }

    // Reads _NET_ACTIVE_WINDOW now and records it, and forgets the windows the
    // window manager no longer manages.
    void refresh(XcbConnection& connection, Deadline deadline);

    // The process's last active window: the one activating it brings forward.
    std::optional<xcb_window_t> lastActiveOf(std::int32_t pid) const;
    // The focused window of the process's application, when the process owns
    // it: its last active window, unless another process of the same
    // application was active since.
    std::optional<xcb_window_t> focusedWindowOf(std::int32_t pid) const;
    // Processes with their last active windows, the most recent first.
    std::vector<std::pair<std::int32_t, xcb_window_t>> byRecency() const;

private:
    struct Entry {
        std::int32_t pid = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        std::string identity;  // the application's bundle identifier
    };

    // Records an active window of a process, identified once per process.
    void note(XcbConnection& connection, xcb_window_t window, std::int32_t pid, Deadline deadline);
    void keepOnly(const std::vector<std::uint32_t>& managedWindows);
    std::optional<Entry> entryOf(std::int32_t pid) const;

    std::int32_t ownPid_;
    DesktopApplications& applications_;
    mutable std::mutex mutex_;
    std::vector<Entry> recent_;  // the most recent first, one entry per process
};

} // namespace corvella::x11
