#pragma once

#include <optional>
#include <vector>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// The EWMH window manager that runs, if one does.
struct WindowManagerInfo {
    ReplyStatus status = ReplyStatus::ok;
    // The check window, when the root's _NET_SUPPORTING_WM_CHECK names a
    // window that names itself the same way (a window manager that died leaves
    // the root property behind, naming a window that is gone).
    std::optional<xcb_window_t> checkWindow;
    std::vector<xcb_atom_t> supported;  // _NET_SUPPORTED

    bool supports(xcb_atom_t atom) const;
    // A live EWMH window manager that lists its clients.
    bool present(const xcb_ewmh_connection_t& ewmh) const;
};

// `likelyCheckWindow`, the check window found before, is asked about along
// with the root, which saves a round trip while the window manager stays.
WindowManagerInfo readWindowManagerInfo(XcbConnection& connection, Deadline deadline,
                                        xcb_window_t likelyCheckWindow = XCB_WINDOW_NONE);

} // namespace corvella::x11
