#include "platform/x11/HeldRequests.h"

#include <algorithm>
#include <cmath>

namespace corvella::x11 {

namespace {

// North-west gravity: x and y place the outer frame; width and height are the
// client's own. A resize also names the position while a move is still on its
// way, so that the window ends at that position whatever became of the move.
void requestFrame(XcbConnection& connection, const WindowFacts& facts, const Rect& frame, bool moved, bool resized)
{
    const Size around = facts.decoration();
    const bool position = moved || frame.origin() != facts.frame().origin();
    const auto flags = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
        (position ? XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y : 0) |
        (resized ? XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT : 0));
    xcb_ewmh_request_moveresize_window(connection.ewmh(), connection.screenNumber(), facts.window,
                                       XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags,
                                       static_cast<std::uint32_t>(std::lround(frame.x)),
                                       static_cast<std::uint32_t>(std::lround(frame.y)),
                                       static_cast<std::uint32_t>(std::lround(frame.width - around.width)),
                                       static_cast<std::uint32_t>(std::lround(frame.height - around.height)));
}

} // namespace

std::optional<Rect> HeldRequests::heldFrame(xcb_window_t window) const
{
    const auto found = std::find_if(geometry_.begin(), geometry_.end(),
                                    [&](const Geometry& held) { return held.facts.window == window; });
    if (found == geometry_.end()) {
        return std::nullopt;
    }
    return found->to;
}

void HeldRequests::holdGeometry(const WindowFacts& facts, FrameChange change, const Rect& from, const Rect& to)
{
    auto found = std::find_if(geometry_.begin(), geometry_.end(),
                              [&](const Geometry& held) { return held.facts.window == facts.window; });
    if (found == geometry_.end()) {
        found = geometry_.insert(geometry_.end(), Geometry{facts, from, to});
    }
    found->facts = facts;
    found->to = to;
    found->moved = found->moved || change == FrameChange::position;
    found->resized = found->resized || change == FrameChange::size;
}

void HeldRequests::holdRestack(xcb_window_t window) { actions_.push_back({Action::restack, window}); }

void HeldRequests::holdActivation(xcb_window_t window) { actions_.push_back({Action::activation, window}); }

void HeldRequests::send(XcbConnection& connection, ExpectedGeometry& expected, const MessagingTimeouts& timeouts)
{
    // Where the windows go first: the window manager carries out requests in
    // order, and the windows reaching their places is what the user waits for.
    for (const Geometry& held : geometry_) {
        // Moved away and back again: nothing to ask for.
        if (held.to == held.from) {
            continue;
        }
        requestFrame(connection, held.facts, held.to, held.moved, held.resized);
        expected.expect(held.facts.window, held.from, held.to, timeouts.deadlineFor(held.facts.pid.value_or(0)));
    }
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    for (const auto& [action, window] : actions_) {
        if (action == Action::restack) {
            xcb_ewmh_request_restack_window(ewmh, connection.screenNumber(), window, XCB_WINDOW_NONE,
                                            XCB_STACK_MODE_ABOVE);
        } else {
            xcb_ewmh_request_change_active_window(ewmh, connection.screenNumber(), window,
                                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                                  XCB_WINDOW_NONE);
        }
    }
    xcb_flush(connection.raw());
    geometry_.clear();
    actions_.clear();
}

} // namespace corvella::x11
