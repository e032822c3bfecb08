#include "platform/x11/ElementLookup.h"

#include <algorithm>
#include <array>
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

ClientList readClientList(XcbConnection& connection, Deadline deadline)
{
    const auto reply = connection.await<xcb_get_property_reply_t>(
        connection.requestProperty(connection.root(), connection.ewmh()->_NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW)
            .sequence,
        deadline);
    ClientList list;
    noteFailure(list.status, reply.status);
    const auto items = propertyItems(reply.value.get()).value_or(std::vector<std::uint32_t>{});
    list.frontToBack.assign(items.rbegin(), items.rend());
    return list;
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

ElementCall beginElementCall(X11Context& context, std::int32_t pid)
{
    ElementCall call;
    call.connection = context.connections->forThisThread();
    if (call.connection == nullptr || !call.connection->alive()) {
        call.error = AXError::apiDisabled;
        return call;
    }
    call.deadline = context.timeouts.deadlineFor(pid);
    const WindowManagerInfo manager = readWindowManagerInfo(*call.connection, call.deadline);
    if (manager.status != ReplyStatus::ok) {
        call.error = errorFor(manager.status);
    } else if (!manager.present(*call.connection->ewmh())) {
        call.error = AXError::apiDisabled;
    }
    return call;
}

WindowLookup lookUpWindow(ElementCall& call, const AXElement& element)
{
    WindowLookup lookup;
    const auto window = static_cast<xcb_window_t>(element.backendId());
    if (element.kind() != AXElement::Kind::window || element.backendId() != window) {
        lookup.error = AXError::illegalArgument;
        return lookup;
    }
    const ClientList clients = readClientList(*call.connection, call.deadline);
    const std::array<xcb_window_t, 1> windows{window};
    WindowFactsBatch batch = readWindowFacts(*call.connection, windows, call.deadline);
    ReplyStatus status = clients.status;
    noteFailure(status, batch.status);
    if (status != ReplyStatus::ok) {
        lookup.error = errorFor(status);
        return lookup;
    }
    const bool managed =
        std::find(clients.frontToBack.begin(), clients.frontToBack.end(), window) != clients.frontToBack.end();
    auto& facts = batch.windows.front();
    if (!managed || !facts || facts->pid != element.pid()) {
        lookup.error = AXError::invalidUIElement;
        return lookup;
    }
    lookup.facts = std::move(facts);
    return lookup;
}

ProcessWindows lookUpProcessWindows(ElementCall& call, std::int32_t pid)
{
    ProcessWindows result;
    const ClientList clients = readClientList(*call.connection, call.deadline);
    const WindowPids pids = readWindowPids(*call.connection, clients.frontToBack, call.deadline);
    ReplyStatus status = clients.status;
    noteFailure(status, pids.status);
    if (status != ReplyStatus::ok) {
        result.error = errorFor(status);
        return result;
    }
    for (std::size_t i = 0; i < clients.frontToBack.size(); ++i) {
        if (pids.pids[i] == pid) {
            result.windows.push_back(clients.frontToBack[i]);
        }
    }
    if (result.windows.empty()) {
        result.error = AXError::invalidUIElement;
    }
    return result;
}

} // namespace corvella::x11
