#pragma once

#include <map>
#include <mutex>
#include <vector>

#include <xcb/xcb.h>

#include "core/Geometry.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// The outer frames (root coordinates) that windows will have once the window
// manager has carried out the geometry requests sent for them. Writes do not
// wait for the window manager; reads go through here, from any thread and any
// connection, so that they see the geometry the requests lead to.
//
// A window's expectation lasts until the server shows the window where the
// last request leads, or somewhere no request leads (the window manager
// granted something else, and the server is right), or until it expires.
// While the window manager works through the requests, the window stands
// where one of them leads (the window manager carries out each request as a
// whole), so the steps between are recognised and wait for the rest.
class ExpectedGeometry {
public:
    // The frame to believe for a window that the server shows at `onServer`.
    Rect frame(xcb_window_t window, const Rect& onServer);
    // A request went out that takes the window from `believed` (what frame()
    // gave, the server's frame when nothing is expected) to `expected`; it
    // counts until `expires`.
    void expect(xcb_window_t window, const Rect& believed, const Rect& expected, Deadline expires);

private:
    struct Pending {
        Rect before;               // where the server showed the window before the first request
        std::vector<Rect> steps;   // where each request leads, oldest first
        Deadline expires;
    };

    std::mutex mutex_;
    std::map<xcb_window_t, Pending> pending_;
};

} // namespace corvella::x11
