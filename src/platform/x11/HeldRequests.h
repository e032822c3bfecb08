#pragma once

#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "core/Geometry.h"
#include "platform/x11/ExpectedGeometry.h"
#include "platform/x11/MessagingTimeouts.h"
#include "platform/x11/WindowFacts.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

enum class FrameChange { position, size };

// The requests that element calls hold back until their batch ends, so that
// they go out together and each window's moves and resizes reach the window
// manager as one request. Used by one thread.
class HeldRequests {
public:
    bool empty() const { return geometry_.empty() && actions_.empty(); }

    // Where the held moves and resizes lead the window; none when none are held.
    std::optional<Rect> heldFrame(xcb_window_t window) const;

    // A move or resize that takes the window's outer frame (root coordinates)
    // from `from`, the frame believed before, to `to`.
    void holdGeometry(const WindowFacts& facts, FrameChange change, const Rect& from, const Rect& to);
    // Brings the window to the top of the stack without focusing it.
    void holdRestack(xcb_window_t window);
    // Makes the window the active one.
    void holdActivation(xcb_window_t window);

    // Sends the geometry of each window as one request, in the order the
    // windows were first moved, then the restacks and activations in the
    // order asked, and forgets them. Each window's new frame is expected until
    // its process's messaging time-out has passed.
    void send(XcbConnection& connection, ExpectedGeometry& expected, const MessagingTimeouts& timeouts);

private:
    struct Geometry {
        WindowFacts facts;  // as the latest hold found the window
        Rect from;          // the frame believed before the first hold
        Rect to;            // where the held requests lead
        bool moved = false;
        bool resized = false;
    };

    enum class Action { restack, activation };

    struct WindowAction {
        Action action;
        xcb_window_t window;
    };

    std::vector<Geometry> geometry_;
    std::vector<WindowAction> actions_;
};

} // namespace corvella::x11
