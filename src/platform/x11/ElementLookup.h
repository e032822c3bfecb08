#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/x11/ElementBatch.h"
#include "platform/x11/WindowFacts.h"
#include "platform/x11/X11Context.h"

// Resolving Accessibility elements to the X windows behind them, for one call
// bounded by the messaging time-out of the element's process.

namespace corvella::x11 {

struct ElementCall {
    AXError error = AXError::success;  // success: the call may go on
    X11Context* context = nullptr;
    XcbConnection* connection = nullptr;
    Deadline deadline{};
    // What the call reads from and where its requests wait: the thread's
    // open batch, or the call's own.
    ElementBatch* batch = nullptr;
    std::unique_ptr<ElementBatch> ownBatch;

    ElementReads& reads() { return batch->reads; }
    HeldRequests& held() { return batch->held; }
};

// The calling thread's connection and the call's deadline, once the process is
// trusted (an EWMH window manager runs), with the client list and, for a
// window element, the window's facts that the lookups below work on. While
// the window manager stays the same, all of it takes one round trip; inside a
// batch, only the batch's first call reads.
ElementCall beginElementCall(X11Context& context, const AXElement& element);
// The same for a call about a process rather than one of its elements.
ElementCall beginElementCall(X11Context& context, std::int32_t pid);

// The code of a group of requests that did not come back.
AXError errorFor(ReplyStatus status);

struct WindowLookup {
    AXError error = AXError::success;
    std::optional<WindowFacts> facts;  // present exactly on success
};

// A window element's window: managed by the window manager and owned by the
// element's process; invalidUIElement otherwise.
WindowLookup lookUpWindow(ElementCall& call, const AXElement& element);

struct ProcessWindows {
    AXError error = AXError::success;
    std::vector<xcb_window_t> windows;  // front to back; never empty on success
};

// The client windows of an application element's process; invalidUIElement
// when it has none (no application runs with that pid).
ProcessWindows lookUpProcessWindows(ElementCall& call, std::int32_t pid);

} // namespace corvella::x11
