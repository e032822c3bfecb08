/*
 * Finds out which window manager runs by reading two properties of the root window and one of the
 * check window they name. The requests go out together before the first reply is awaited, so the
 * usual case takes one round trip, and a second one follows only when the guessed check window was
 * not the right one. The outcome of the replies gathers in one status, which the presence test
 * takes into account along with the verified window and the list of supported atoms.
 */
#include "platform/x11/WindowManagerInfo.h"

#include <algorithm>
#include <optional>

#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

bool WindowManagerInfo::supports(xcb_atom_t atom) const
{
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

bool WindowManagerInfo::present(const xcb_ewmh_connection_t& ewmh) const
{
    // A verified check window alone is not enough: the manager must also announce
    // _NET_CLIENT_LIST.
    return status == ReplyStatus::ok && checkWindow.has_value() && supports(ewmh._NET_CLIENT_LIST);
}

WindowManagerInfo readWindowManagerInfo(XcbConnection& connection, Deadline deadline, xcb_window_t likelyCheckWindow)
{
    WindowManagerInfo info;
    if (!connection.alive()) {
        info.status = ReplyStatus::connectionLost;
        return info;
    }
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    const auto ownCheck = [&](xcb_window_t window) {
        return connection.requestProperty(window, ewmh->_NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
    };
    const auto checkCookie =
        connection.requestProperty(connection.root(), ewmh->_NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW);
    const auto supportedCookie = connection.requestProperty(connection.root(), ewmh->_NET_SUPPORTED, XCB_ATOM_ATOM);
    const auto likelyCookie = likelyCheckWindow != XCB_WINDOW_NONE ? std::optional(ownCheck(likelyCheckWindow))
                                                                   : std::nullopt;
    const auto check = connection.await<xcb_get_property_reply_t>(checkCookie.sequence, deadline);
    const auto supported = connection.await<xcb_get_property_reply_t>(supportedCookie.sequence, deadline);
    auto own = likelyCookie ? connection.await<xcb_get_property_reply_t>(likelyCookie->sequence, deadline)
                            : Reply<xcb_get_property_reply_t>{};
    noteFailure(info.status, check.status);
    noteFailure(info.status, supported.status);
    const auto items = propertyItems(supported.value.get()).value_or(std::vector<std::uint32_t>{});
    info.supported.assign(items.begin(), items.end());
    const auto window = propertyFirstItem(check.value.get());
    // Without a named window there is nothing to verify, so the reply for the guess is dropped and
    // its status is not noted.
    if (!window || *window == XCB_WINDOW_NONE) {
        return info;
    }
    // The early reply counts only if it is about the window the root names now. With a guess of 5
    // and a root that says 9, the reply for 5 is replaced, status included, by a fresh one for 9.
    if (*window != likelyCheckWindow) {
        own = connection.await<xcb_get_property_reply_t>(ownCheck(*window).sequence, deadline);
    }
    noteFailure(info.status, own.status);
    if (propertyFirstItem(own.value.get()) == window) {
        info.checkWindow = window;
    }
    return info;
}

} // namespace corvella::x11
