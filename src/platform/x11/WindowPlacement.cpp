#include "platform/x11/WindowPlacement.h"

#include <array>
#include <cmath>

#include "platform/x11/SizeHints.h"

namespace corvella::x11 {

namespace {

enum class Change { position, size };

bool aboutWindow(const xcb_generic_event_t& event, xcb_window_t window)
{
    switch (event.response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == window;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window;
    default:
        return false;
    }
}

std::optional<WindowFacts> readFacts(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    const std::array<xcb_window_t, 1> windows{window};
    WindowFactsBatch batch = readWindowFacts(connection, windows, deadline);
    if (batch.status != ReplyStatus::ok) {
        return std::nullopt;
    }
    return std::move(batch.windows.front());
}

// What the frame adds to the client window: decorations and the window's border.
Size decoration(const WindowFacts& facts)
{
    return Size{facts.extents.left + facts.extents.right + 2 * facts.borderWidth,
                facts.extents.top + facts.extents.bottom + 2 * facts.borderWidth};
}

Rect predictedFrame(const WindowFacts& facts, const Rect& believed, Change change, Point topLeft, Size size)
{
    if (change == Change::position) {
        return Rect{std::round(topLeft.x), std::round(topLeft.y), believed.width, believed.height};
    }
    const Size around = decoration(facts);
    const Size client = grantedClientSize(Size{size.width - around.width, size.height - around.height}, facts.sizeHints);
    return Rect{believed.x, believed.y, client.width + around.width, client.height + around.height};
}

// Clears a maximised state and waits for the window manager to give the window
// its own size back (window managers ignore or remember the geometry asked for
// a maximised window); the facts as they are then.
WindowFacts restored(XcbConnection& connection, const WindowFacts& facts, Deadline deadline)
{
    if (!facts.maximised) {
        return facts;
    }
    connection.watchWindow(facts.window);
    // Only notifications that follow the request tell of the window manager's answer.
    connection.setAsideEarlierEvents(deadline);
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    xcb_ewmh_request_change_wm_state(ewmh, connection.screenNumber(), facts.window, XCB_EWMH_WM_STATE_REMOVE,
                                     ewmh->_NET_WM_STATE_MAXIMIZED_VERT, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    WindowFacts current = facts;
    while (current.maximised &&
           connection.waitForEvent([&](const xcb_generic_event_t& event) { return aboutWindow(event, facts.window); },
                                   deadline)) {
        auto read = readFacts(connection, facts.window, deadline);
        if (!read) {
            break;
        }
        current = std::move(*read);
    }
    connection.unwatchWindow(facts.window);
    return current;
}

// North-west gravity: x and y place the outer frame; width and height are the
// client's own. A resize also names the position while a move is still on its
// way, so that the window ends at that position whatever became of the move.
void requestFrame(XcbConnection& connection, const WindowFacts& facts, Change change, const Rect& frame)
{
    const Size around = decoration(facts);
    const bool position = change == Change::position || frame.origin() != facts.frame().origin();
    const bool size = change == Change::size;
    const auto flags = static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(
        (position ? XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y : 0) |
        (size ? XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT : 0));
    xcb_ewmh_request_moveresize_window(connection.ewmh(), connection.screenNumber(), facts.window,
                                       XCB_GRAVITY_NORTH_WEST, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags,
                                       static_cast<std::uint32_t>(std::lround(frame.x)),
                                       static_cast<std::uint32_t>(std::lround(frame.y)),
                                       static_cast<std::uint32_t>(std::lround(frame.width - around.width)),
                                       static_cast<std::uint32_t>(std::lround(frame.height - around.height)));
    xcb_flush(connection.raw());
}

void place(XcbConnection& connection, ExpectedGeometry& expected, const WindowFacts& original, Change change,
           Point topLeft, Size size, Deadline deadline)
{
    const WindowFacts facts = restored(connection, original, deadline);
    const Rect believed = believedFrame(expected, facts);
    const Rect predicted = predictedFrame(facts, believed, change, topLeft, size);
    if (predicted == believed) {
        return;
    }
    requestFrame(connection, facts, change, predicted);
    expected.expect(facts.window, believed, predicted, deadline);
}

} // namespace

Rect believedFrame(ExpectedGeometry& expected, const WindowFacts& facts)
{
    return expected.frame(facts.window, facts.frame());
}

void moveFrame(XcbConnection& connection, ExpectedGeometry& expected, const WindowFacts& facts, Point topLeft,
               Deadline deadline)
{
    place(connection, expected, facts, Change::position, topLeft, {}, deadline);
}

void resizeFrame(XcbConnection& connection, ExpectedGeometry& expected, const WindowFacts& facts, Size size,
                 Deadline deadline)
{
    place(connection, expected, facts, Change::size, {}, size, deadline);
}

} // namespace corvella::x11
