/*
 * Takes a snapshot of the managed client windows and the current desktop from EWMH properties on
 * the root window. Three property requests go out together, and their replies are awaited under
 * one deadline. The stacking list then drives a second batch that fetches the facts of each
 * window. When a reply fails, the status says so and the state stays unset.
 */
#include "platform/x11/DesktopReader.h"

#include <algorithm>

#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

// The pointers refer into frontToBack, so they hold only while this state lives and that vector is
// left unchanged.
std::vector<const WindowFacts*> DesktopState::windowsOf(std::int32_t pid) const
{
    std::vector<const WindowFacts*> windows;
    for (const WindowFacts& facts : frontToBack) {
        if (facts.pid == pid) {
            windows.push_back(&facts);
        }
    }
    return windows;
}

DesktopRead readDesktop(XcbConnection& connection, Deadline deadline)
{
    xcb_ewmh_connection_t* ewmh = connection.ewmh();
    const auto stackingCookie =
        connection.requestProperty(connection.root(), ewmh->_NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW);
    const auto mappingCookie = connection.requestProperty(connection.root(), ewmh->_NET_CLIENT_LIST, XCB_ATOM_WINDOW);
    const auto desktopCookie =
        connection.requestProperty(connection.root(), ewmh->_NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    const auto stacking = connection.await<xcb_get_property_reply_t>(stackingCookie.sequence, deadline);
    const auto mapping = connection.await<xcb_get_property_reply_t>(mappingCookie.sequence, deadline);
    const auto desktop = connection.await<xcb_get_property_reply_t>(desktopCookie.sequence, deadline);
    DesktopRead result;
    noteFailure(result.status, stacking.status);
    noteFailure(result.status, mapping.status);
    noteFailure(result.status, desktop.status);
    const auto stackingItems = propertyItems(stacking.value.get());
    // A missing stacking list returns here with status ok, so a caller must look at both the
    // status and the state to tell it from a failed request.
    if (result.status != ReplyStatus::ok || !stackingItems) {
        return result;
    }
    // EWMH orders the stack from bottom to top: a list of A, B, C is walked as C, B, A.
    std::vector<xcb_window_t> windows(stackingItems->rbegin(), stackingItems->rend());
    WindowFactsBatch batch = readWindowFacts(connection, windows, deadline);
    result.status = batch.status;
    if (batch.status != ReplyStatus::ok) {
        return result;
    }
    DesktopState state;
    for (auto& facts : batch.windows) {
        if (facts) {
            state.frontToBack.push_back(std::move(*facts));
        }
    }
    // Unlike the stacking list, a missing mapping list is tolerated and leaves the order empty.
    const auto mappingItems = propertyItems(mapping.value.get()).value_or(std::vector<std::uint32_t>{});
    state.mappingOrder.assign(mappingItems.begin(), mappingItems.end());
    state.currentDesktop = propertyFirstItem(desktop.value.get());
    result.state = std::move(state);
    return result;
}

} // namespace corvella::x11
