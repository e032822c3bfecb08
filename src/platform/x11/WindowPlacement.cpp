#include "platform/x11/WindowPlacement.h"

#include <array>
#include <cmath>

#include "platform/x11/SizeHints.h"

namespace corvella::x11 {

namespace {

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

Rect predictedFrame(const WindowFacts& facts, const Rect& believed, FrameChange change, Point topLeft, Size size)
{
    if (change == FrameChange::position) {
        return Rect{std::round(topLeft.x), std::round(topLeft.y), believed.width, believed.height};
    }
    const Size around = facts.decoration();
    const Size client = grantedClientSize(Size{size.width - around.width, size.height - around.height}, facts.sizeHints);
    return Rect{believed.x, believed.y, client.width + around.width, client.height + around.height};
}

// Whether a window that was maximised is still on its way back: a window
// manager clears the state first, then changes the decorations, and gives the
// window its own size last.
bool stillRestoring(const WindowFacts& current, const WindowFacts& maximised)
{
    return current.maximised || current.client.size() == maximised.client.size();
}

// Clears a maximised state and waits for the window manager to give the window
// its own size back (window managers ignore or remember the geometry asked for
// a maximised window, and decorate it otherwise); the facts as they are then.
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
    while (stillRestoring(current, facts) &&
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

void place(ElementCall& call, const WindowFacts& original, FrameChange change, Point topLeft, Size size)
{
    const WindowFacts facts = restored(*call.connection, original, call.deadline);
    if (original.maximised) {
        // The rest of the batch works on the window as the restoring left it.
        call.reads().replaceFacts(facts);
    }
    const Rect believed = believedFrame(call, facts);
    const Rect predicted = predictedFrame(facts, believed, change, topLeft, size);
    if (predicted != believed) {
        call.held().holdGeometry(facts, change, believed, predicted);
    }
}

} // namespace

Rect believedFrame(ExpectedGeometry& expected, const WindowFacts& facts)
{
    return expected.frame(facts.window, facts.frame());
}

Rect believedFrame(ElementCall& call, const WindowFacts& facts)
{
    if (const auto held = call.held().heldFrame(facts.window)) {
        return *held;
    }
    return believedFrame(call.context->expectedGeometry, facts);
}

void moveFrame(ElementCall& call, const WindowFacts& facts, Point topLeft)
{
    place(call, facts, FrameChange::position, topLeft, {});
}

void resizeFrame(ElementCall& call, const WindowFacts& facts, Size size)
{
    place(call, facts, FrameChange::size, {}, size);
}

} // namespace corvella::x11
