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

WindowTitle readWindowTitle(XcbConnection& connection, xcb_window_t window, Deadline deadline);

} // namespace corvella::x11
