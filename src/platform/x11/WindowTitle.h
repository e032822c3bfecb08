#pragma once

#include <string>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// A window's title as valid UTF-8: _NET_WM_NAME, else WM_NAME (ISO 8859-1 when
// typed STRING); empty when it has none.
struct WindowTitle {
    ReplyStatus status = ReplyStatus::ok;
    std::string text;
};

// The properties asked for first, so that they can go out with other requests.
struct WindowTitleRequest {
    xcb_get_property_cookie_t netName;
    xcb_get_property_cookie_t name;
};

WindowTitle readWindowTitle(XcbConnection& connection, xcb_window_t window, Deadline deadline);
WindowTitleRequest requestWindowTitle(XcbConnection& connection, xcb_window_t window);
WindowTitle collectWindowTitle(XcbConnection& connection, const WindowTitleRequest& request, Deadline deadline);

} // namespace corvella::x11
