#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

struct WindowPids {
    ReplyStatus status = ReplyStatus::ok;  // timedOut or connectionLost make every pid missing
    std::vector<std::optional<std::int32_t>> pids;  // one per window
};

// The properties asked for first, so that they can go out with other requests.
struct WindowPidsRequest {
    std::vector<xcb_window_t> windows;
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;  // pid, machine
};

// The process that owns each window: _NET_WM_PID when WM_CLIENT_MACHINE names
// this host, else the X server's own record of the creating client (the
// resource extension), else none.
WindowPids readWindowPids(XcbConnection& connection, std::span<const xcb_window_t> windows, Deadline deadline);
WindowPidsRequest requestWindowPids(XcbConnection& connection, std::span<const xcb_window_t> windows);
WindowPids collectWindowPids(XcbConnection& connection, const WindowPidsRequest& request, Deadline deadline);

} // namespace corvella::x11
