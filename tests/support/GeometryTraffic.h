#pragma once

#include <chrono>
#include <map>
#include <ostream>

#include <xcb/xcb.h>

#include "X11Probe.h"
#include "core/Geometry.h"

namespace corvella::x11::testing {

// What reaches the window manager and what it does, seen from an X connection
// of our own that watches the root's substructure: the requests that clients
// send it to move or resize windows (_NET_MOVERESIZE_WINDOW) and the frames
// (children of the root that the window manager manages, not override-redirect
// ones) whose position or size changes.
class GeometryTraffic {
public:
    struct Counts {
        int geometryRequests = 0;
        int frameChanges = 0;

        friend bool operator==(const Counts&, const Counts&) = default;
        friend void PrintTo(const Counts& counts, std::ostream* out)
        {
            *out << counts.geometryRequests << " geometry requests, " << counts.frameChanges << " frame changes";
        }
    };

    // Connects to $DISPLAY and starts counting; throws when that fails.
    GeometryTraffic();

    // Waits until the window manager has handled every request that reached
    // the server before this call, then gives what was counted since the
    // last call; throws when the window manager does not answer in time.
    Counts takeCounts();

private:
    void count(const xcb_generic_event_t& event);

    X11Probe probe_;  // a connection of its own
    xcb_atom_t moveResize_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, Rect> frames_;
    Counts counts_;
};

} // namespace corvella::x11::testing
