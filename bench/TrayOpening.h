#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "ChildProcess.h"
#include "FrameWatch.h"
#include "X11Session.h"
#include "core/Geometry.h"

// What a click on the program's tray icon opens, timed from the button press
// reaching the server (FrameWatch):
//   - a left click: the dashboard panel mapped (its window-manager frame, or
//     its own window when it has none), and its first frame on the screen: the
//     first change of the screen where the panel stands, read from the root
//     window, so that a compositor's frames count as the user sees them;
//   - a right click: the quick menu mapped.
// Each measurement closes what it opened with Escape and waits until it is
// gone.

namespace corvella::bench {

class TrayOpening {
public:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    struct PanelRun {
        std::optional<Milliseconds> mapped;
        std::optional<Milliseconds> firstFrame;  // the screen first changed where the panel stands
        std::optional<Milliseconds> shown;       // the screen reached what the open panel shows
        int frames = 0;                          // distinct screens from the first change to the last
    };

    // Waits until the program's icon has settled in the tray; throws when it
    // never docks.
    TrayOpening(x11::testing::X11Session& session, FrameWatch& watch, pid_t program);

    PanelRun openPanel();
    std::optional<Milliseconds> openMenu();

private:
    std::optional<Rect> trayIcon();
    std::optional<xcb_window_t> programWindow(bool overrideRedirect);
    bool holdsProgramWindow(xcb_window_t topLevel, bool overrideRedirect);
    // xdotool clicking the icon, started and left running: it takes longer
    // to end than what the click opens takes to show.
    std::unique_ptr<x11::testing::ChildProcess> startClick(int button);
    std::optional<Milliseconds> mappedAfterPress(bool overrideRedirect);
    // The pixels at the sample points, read in one flight.
    std::vector<std::uint32_t> samples();
    void closeWithEscape(bool overrideRedirect);

    x11::testing::X11Session& session_;
    FrameWatch& watch_;
    pid_t program_;
    Rect icon_;
    std::vector<std::pair<int, int>> samplePoints_;  // inside the panel, once it has opened
};

} // namespace corvella::bench
