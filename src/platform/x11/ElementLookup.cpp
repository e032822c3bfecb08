/*
 * Prepares one Accessibility call and resolves its element to X windows. beginElementCall must
 * come first: it picks the connection, deadline and batch, and has the batch's reads load the
 * client list. The lookups then work from those reads, which calls in the same open batch share. A
 * caller must check the call's error before a lookup, because a call without a live connection has
 * no batch to read from.
 */
#include "platform/x11/ElementLookup.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace corvella::x11 {

namespace {

// The X window a window element names; none for other elements and for
// numbers that are no window id.
std::optional<xcb_window_t> windowOf(const AXElement& element)
{
    // An id that does not fit in 32 bits comes back changed from the cast, such as 0x100000005 as
    // 5, and the comparison then rejects it.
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
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about a status left unhandled.
    return AXError::failure;
}

ElementCall beginElementCall(X11Context& context, const AXElement& element)
{
    ElementCall call;
    call.context = &context;
    call.connection = context.connections->forThisThread();
    if (call.connection == nullptr || !call.connection->alive()) {
        call.error = AXError::apiDisabled;
        return call;
    }
    // One point in time bounds the whole call: the reads below and in the lookups share it rather
    // than each getting a fresh time-out.
    call.deadline = context.timeouts.deadlineFor(element.pid());
    call.batch = context.batches.current();
    if (call.batch == nullptr) {
        // The call owns this batch, so destroying the call ends it and sends whatever requests it
        // still holds.
        call.ownBatch = std::make_unique<ElementBatch>(context, ElementReads::Extent::oneCall);
        call.batch = call.ownBatch.get();
    }
    const ReplyStatus status = call.reads().start(context, *call.connection, call.deadline, windowOf(element));
    if (status != ReplyStatus::ok) {
        call.error = errorFor(status);
    } else if (!call.reads().manager().present(*call.connection->ewmh())) {
        call.error = AXError::apiDisabled;
    }
    return call;
}

ElementCall beginElementCall(X11Context& context, std::int32_t pid)
{
    // An application element names no window, so start is given none and requests no window facts
    // up front.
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
    const auto& clients = call.reads().clientsFrontToBack();
    // A window missing from the client list is rejected before its facts are asked for.
    if (std::find(clients.begin(), clients.end(), *window) == clients.end()) {
        lookup.error = AXError::invalidUIElement;
        return lookup;
    }
    WindowFactsRead read = call.reads().facts(*call.connection, *window, call.deadline);
    if (read.status != ReplyStatus::ok) {
        lookup.error = errorFor(read.status);
        return lookup;
    }
    // Empty facts mean that the window has gone. A window without a known pid also fails here,
    // since an empty optional never equals a pid.
    if (!read.facts || read.facts->pid != element.pid()) {
        lookup.error = AXError::invalidUIElement;
        return lookup;
    }
    lookup.facts = std::move(read.facts);
    return lookup;
}

ProcessWindows lookUpProcessWindows(ElementCall& call, std::int32_t pid)
{
    ProcessWindows result;
    const auto& clients = call.reads().clientsFrontToBack();
    const WindowPids pids = call.reads().clientPids(*call.connection, call.deadline);
    if (pids.status != ReplyStatus::ok) {
        result.error = errorFor(pids.status);
        return result;
    }
    // The pids are in client-list order, so index i means the same window in both lists, and the
    // result stays front to back.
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
