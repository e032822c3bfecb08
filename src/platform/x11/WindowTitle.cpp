/*
 * Reads a window title from the modern and the legacy name property and turns either into UTF-8.
 * Both are requested at once, so falling back to the legacy one costs no further round trip.
 * Sending and collecting are separate steps that share the cookies.
 */
#include "platform/x11/WindowTitle.h"

#include "platform/x11/TextDecoding.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

WindowTitle readWindowTitle(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    return collectWindowTitle(connection, requestWindowTitle(connection, window), deadline);
}

WindowTitleRequest requestWindowTitle(XcbConnection& connection, xcb_window_t window)
{
    return WindowTitleRequest{
        connection.requestProperty(window, connection.ewmh()->_NET_WM_NAME, connection.ewmh()->UTF8_STRING),
        connection.requestProperty(window, XCB_ATOM_WM_NAME),
    };
}

WindowTitle collectWindowTitle(XcbConnection& connection, const WindowTitleRequest& request, Deadline deadline)
{
    const auto netName = connection.await<xcb_get_property_reply_t>(request.netName.sequence, deadline);
    const auto name = connection.await<xcb_get_property_reply_t>(request.name.sequence, deadline);
    WindowTitle title;
    noteFailure(title.status, netName.status);
    noteFailure(title.status, name.status);
    if (const auto text = propertyBytes(netName.value.get())) {
        title.text = repairedUtf8(*text);
    } else if (const auto legacy = propertyBytes(name.value.get())) {
        // In Latin-1 the single byte E9 is é and becomes the two bytes C3 A9. Text of another type
        // is treated as UTF-8 and repaired.
        title.text = name->type == XCB_ATOM_STRING ? utf8FromLatin1(*legacy) : repairedUtf8(*legacy);
    }
    return title;
}

} // namespace corvella::x11
