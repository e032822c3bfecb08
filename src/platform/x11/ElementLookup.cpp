#include "platform/x11/ElementLookup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/x11/WindowManagerInfo.h"
#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

struct ClientList {
    ReplyStatus status = ReplyStatus::ok;
    std::vector<xcb_window_t> frontToBack;
};

xcb_get_property_cookie_t requestClientList(XcbConnection& connection)
{
    return connection.requestProperty(connection.root(), connection.ewmh()->_NET_CLIENT_LIST_STACKING,
                                      XCB_ATOM_WINDOW);
}

ClientList collectClientList(XcbConnection& connection, xcb_get_property_cookie_t cookie, Deadline deadline)
{
    const auto reply = connection.await<xcb_get_property_reply_t>(cookie.sequence, deadline);
    ClientList list;
    noteFailure(list.status, reply.status);
    const auto items = propertyItems(reply.value.get()).value_or(std::vector<std::uint32_t>{});
    list.frontToBack.assign(items.rbegin(), items.rend());
    return list;
}

// The X window a window element names; none for other elements and for
// numbers that are no window id.
std::optional<xcb_window_t> windowOf(const AXElement& element)
{
    const auto window = static_cast<xcb_window_t>(element.backendId());
    if (element.kind() != AXElement::Kind::window || element.backendId() != window) {
        return std::nullopt;
    }
    return window;
}

} // namespace

AXError errorFor(ReplyStatus status)
{
    switch (status) {
    case ReplyStatus::ok:
        return AXError::success;
    case ReplyStatus::errorReply:
        return AXError::invalidUIElement;
    case ReplyStatus::timedOut:
        return AXError::cannotComplete;
    case ReplyStatus::connectionLost:
        return AXError::apiDisabled;
    }
    return AXError::failure;
}

ElementCall beginElementCall(X11Context& context, const AXElement& element)
{
    ElementCall call;
    call.connection = context.connections->forThisThread();
    if (call.connection == nullptr || !call.connection->alive()) {
        call.error = AXError::apiDisabled;
        return call;
    }
    XcbConnection& connection = *call.connection;
    call.deadline = context.timeouts.deadlineFor(element.pid());
    // Everything goes out before the first reply is awaited.
    const auto clientsCookie = requestClientList(connection);
    std::optional<WindowFactsRequest> facts;
    if (const auto window = windowOf(element)) {
        call.factsWindow = window;
        facts = requestWindowFacts(connection, std::array{*window});
    }
    call.manager = readWindowManagerInfo(connection, call.deadline, context.lastCheckWindow);
    ClientList clients = collectClientList(connection, clientsCookie, call.deadline);
    if (facts) {
        call.windowFacts = collectWindowFacts(connection, *facts, call.deadline);
    }
    context.lastCheckWindow = call.manager.checkWindow.value_or(XCB_WINDOW_NONE);
    ReplyStatus status = call.manager.status;
    noteFailure(status, clients.status);
    if (status != ReplyStatus::ok) {
        call.error = errorFor(status);
    } else if (!call.manager.present(*connection.ewmh())) {
        call.error = AXError::apiDisabled;
    }
    call.clientsFrontToBack = std::move(clients.frontToBack);
    return call;
}

ElementCall beginElementCall(X11Context& context, std::int32_t pid)
{
    return beginElementCall(context, AXElement(AXElement::Kind::application, pid, 0));
}

WindowLookup lookUpWindow(ElementCall& call, const AXElement& element)
{
    WindowLookup lookup;
    const auto window = windowOf(element);
    if (!window) {
        lookup.error = AXError::illegalArgument;
        return lookup;
    }
    if (call.factsWindow != window) {
        call.factsWindow = window;
        call.windowFacts = readWindowFacts(*call.connection, std::array{*window}, call.deadline);
    }
    const WindowFactsBatch& batch = call.windowFacts;
    if (batch.status != ReplyStatus::ok) {
        lookup.error = errorFor(batch.status);
        return lookup;
    }
    const auto& clients = call.clientsFrontToBack;
    const bool managed = std::find(clients.begin(), clients.end(), *window) != clients.end();
    const auto& facts = batch.windows.front();
    if (!managed || !facts || facts->pid != element.pid()) {
        lookup.error = AXError::invalidUIElement;
        return lookup;
    }
    lookup.facts = facts;
    return lookup;
}

ProcessWindows lookUpProcessWindows(ElementCall& call, std::int32_t pid)
{
    ProcessWindows result;
    const auto& clients = call.clientsFrontToBack;
    const WindowPids pids = readWindowPids(*call.connection, clients, call.deadline);
    if (pids.status != ReplyStatus::ok) {
        result.error = errorFor(pids.status);
        return result;
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (pids.pids[i] == pid) {
            result.windows.push_back(clients[i]);
        }
    }
    if (result.windows.empty()) {
        result.error = AXError::invalidUIElement;
    }
    return result;
}

} // namespace corvella::x11
