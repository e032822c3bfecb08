#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/x11/WindowFacts.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// The client windows the window manager lists, at one moment.
struct DesktopState {
    std::vector<WindowFacts> frontToBack;    // the stacking list reversed; windows gone meanwhile left out
    std::vector<xcb_window_t> mappingOrder;  // _NET_CLIENT_LIST: the order in which they were managed
    std::optional<std::uint32_t> currentDesktop;

    // The windows of one process, front to back.
    std::vector<const WindowFacts*> windowsOf(std::int32_t pid) const;
};

struct DesktopRead {
    ReplyStatus status = ReplyStatus::ok;
    std::optional<DesktopState> state;  // none when the window manager lists no clients
};

DesktopRead readDesktop(XcbConnection& connection, Deadline deadline);

} // namespace corvella::x11
