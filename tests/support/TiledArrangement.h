#pragma once

#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "X11Probe.h"
#include "core/Geometry.h"
#include "core/Grid.h"

namespace corvella::x11::testing {

// A real window as a test finds it after a tiling pass.
struct PlacedWindow {
    xcb_window_t window = XCB_WINDOW_NONE;
    Rect frame;       // the outer frame, in the cells' coordinates
    Size increments;  // the steps its size takes
};

// The window's frame and size increments as the X server has them.
PlacedWindow placedWindow(X11Probe& probe, xcb_window_t window);

// Empty when the windows lie as a tiling pass into `cells` leaves windows that
// keep sizes of their own: each window in a cell of its own (the one nearest
// its centre), short of that cell by less than one size increment each way,
// and at the origin Grid::repackOrigins gives for the sizes the windows kept.
// Otherwise what is off. A point of slack on each comparison allows for cells
// with fractional edges.
std::string arrangementMismatch(const std::vector<PlacedWindow>& windows, const std::vector<Rect>& cells,
                                const Rect& usableFrame, double gap, LayoutPreset preset);

} // namespace corvella::x11::testing
