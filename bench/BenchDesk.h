#pragma once

#include <random>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "FrameWatch.h"
#include "X11Session.h"
#include "core/Geometry.h"

// The benchmark's windows: xterms in the private session, each with the frame
// the window manager gave it, and the checks of where they ended up. The
// session has one screen at the root's origin, so global coordinates and root
// coordinates are the same.

namespace corvella::bench {

class BenchDesk {
public:
    BenchDesk(x11::testing::X11Session& session, FrameWatch& watch, Rect usableFrame);

    // Opens xterms until `count` are open.
    void openXterms(int count);
    int windowCount() const { return static_cast<int>(windows_.size()); }
    const std::vector<xcb_window_t>& windows() const { return windows_; }
    const Rect& usableFrame() const { return usableFrame_; }

    // Our cells for the open windows: adaptiveGrid with the default gap.
    std::vector<Rect> cells() const;
    // `rows` by `columns` equal cells filling the usable frame, row by row.
    std::vector<Rect> evenGrid(int rows, int columns) const;

    // What the frame adds around the client window.
    Size decoration(xcb_window_t window) const;
    // The wmctrl call that asks for `rect` as the window's outer frame.
    std::vector<std::string> wmctrlCommand(xcb_window_t window, const Rect& rect) const;

    // Scatters the windows over the usable frame with random sizes, then
    // waits until the window manager is done with them.
    void shuffle(std::mt19937& random);
    // True when every cell holds exactly one window, filling it as far as the
    // terminal's character-sized steps allow.
    bool holdsOneWindowPerCell(const std::vector<Rect>& cells) const;

private:
    xcb_window_t frameOf(xcb_window_t window) const;

    x11::testing::X11Session& session_;
    FrameWatch& watch_;
    Rect usableFrame_;
    std::vector<xcb_window_t> windows_;
    std::vector<xcb_window_t> frames_;
};

} // namespace corvella::bench
