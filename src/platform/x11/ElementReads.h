#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/ActiveWindowTracker.h"
#include "platform/x11/GlobalSpace.h"
#include "platform/x11/WindowFacts.h"
#include "platform/x11/WindowManagerInfo.h"
#include "platform/x11/WindowPids.h"
#include "platform/x11/WindowTitle.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

struct X11Context;

struct WindowFactsRead {
    ReplyStatus status = ReplyStatus::ok;
    std::optional<WindowFacts> facts;  // none for a window that is gone
};

// What element calls know of the desktop, read from the server when first
// needed and kept for as long as the reads live: one call, or a batch of
// calls on one thread. A read that fails is not kept, so the next call tries
// again. Each read waits at most until the deadline of the call that needs it.
class ElementReads {
public:
    // How much the first read takes in: what one call needs, or everything a
    // pass over the desktop's windows asks about.
    enum class Extent { oneCall, wholeDesktop };

    explicit ElementReads(Extent extent) : extent_(extent) {}

    // The window manager and its client list, read once, along with the facts
    // of `window` for one call, or for the whole desktop with the facts and
    // titles of every client, the monitors and the active window.
    ReplyStatus start(X11Context& context, XcbConnection& connection, Deadline deadline,
                      std::optional<xcb_window_t> window);

    const WindowManagerInfo& manager() const { return manager_; }
    const std::vector<xcb_window_t>& clientsFrontToBack() const { return clients_; }

    WindowFactsRead facts(XcbConnection& connection, xcb_window_t window, Deadline deadline);
    // The facts as a write that had to wait for the window manager left them.
    void replaceFacts(const WindowFacts& facts);
    // The process of each client, in client-list order.
    WindowPids clientPids(XcbConnection& connection, Deadline deadline);
    WindowTitle title(XcbConnection& connection, xcb_window_t window, Deadline deadline);
    GlobalSpace space(XcbConnection& connection, Deadline deadline);
    // Brings the tracker up to date once for these reads.
    void refreshActiveWindows(ActiveWindowTracker& tracker, XcbConnection& connection, Deadline deadline);

private:
    ReplyStatus readWholeDesktop(X11Context& context, XcbConnection& connection, Deadline deadline);

    Extent extent_;
    bool started_ = false;
    WindowManagerInfo manager_;
    std::vector<xcb_window_t> clients_;
    std::map<xcb_window_t, std::optional<WindowFacts>> facts_;
    std::map<xcb_window_t, std::string> titles_;
    std::optional<WindowPids> clientPids_;
    std::optional<GlobalSpace> space_;
    bool activeWindowsRefreshed_ = false;
};

} // namespace corvella::x11
