#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// Each application's most recently active window, as the window manager named
// it in _NET_ACTIVE_WINDOW. Our own windows never count, so that opening our
// panel leaves the other applications' focus as it was. Any thread.
class ActiveWindowTracker {
public:
    explicit ActiveWindowTracker(std::int32_t ownPid) : ownPid_(ownPid) {}

    // Records an active window of a process.
    void note(xcb_window_t window, std::optional<std::int32_t> pid);
    // Reads _NET_ACTIVE_WINDOW now and records it.
    void refresh(XcbConnection& connection, Deadline deadline);

    std::optional<xcb_window_t> lastActiveOf(std::int32_t pid) const;
    // Processes with their last active windows, the most recent first.
    std::vector<std::pair<std::int32_t, xcb_window_t>> byRecency() const;

private:
    std::int32_t ownPid_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::int32_t, xcb_window_t>> recent_;
};

} // namespace corvella::x11
