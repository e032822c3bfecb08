#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "core/Geometry.h"

// Watches the window manager's frames from an X connection and a thread of its
// own, so that the moment a window reaches its place is taken when the server
// reports it, whichever program moved it. It also notes key and button
// presses through XInput 2 raw events, which reach a root-window listener even
// while another client grabs the key, and the windows mapped at the top of the
// tree (window-manager frames, menus).

namespace corvella::bench {

class FrameWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to $DISPLAY; throws when the server or XInput 2 is missing.
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The frames (children of the root) to follow, replacing earlier ones;
    // their geometry is read now.
    void track(const std::vector<xcb_window_t>& frames);
    // Forgets the last change, the last presses and the windows mapped.
    void clearTimes();

    // When a tracked frame last changed position or size.
    std::optional<Clock::time_point> lastChange() const;
    std::optional<Clock::time_point> lastKeyPress() const;
    std::optional<Clock::time_point> lastButtonPress() const;

    struct Mapping {
        xcb_window_t window = XCB_WINDOW_NONE;  // a child of the root
        Clock::time_point time;
    };
    // The children of the root mapped since the times were cleared, in order.
    std::vector<Mapping> mappings() const;
    // The tracked frames' outer rectangles in root coordinates, in track order.
    std::vector<Rect> frames() const;

    // Waits until no tracked frame has changed for `quiet`; false when that
    // does not happen within `timeout`.
    bool waitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const;

private:
    void selectRawPresses();
    void run();
    void handle(const xcb_generic_event_t& event, Clock::time_point received);

    xcb_connection_t* connection_ = nullptr;
    std::uint8_t inputOpcode_ = 0;
    mutable std::mutex mutex_;
    std::vector<xcb_window_t> order_;
    std::map<xcb_window_t, Rect> geometry_;
    std::optional<Clock::time_point> lastChange_;
    std::optional<Clock::time_point> lastKeyPress_;
    std::optional<Clock::time_point> lastButtonPress_;
    std::vector<Mapping> mappings_;
    std::atomic<bool> stopping_{false};
    // Last, so that everything above exists before the thread starts.
    std::thread thread_;
};

} // namespace corvella::bench
