#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// One window of the window server's list. Each field is missing when the
// server did not report it in a usable form, so that discovery can test them
// one by one and skip a malformed entry.
struct WindowListEntry {
    std::optional<std::int32_t> ownerPid;
    // 0 for normal windows and dialogs; another value for docks, panels,
    // menus, splash screens, notifications and windows kept above.
    std::optional<std::int32_t> layer;
    // 0 (invisible) to 1 (opaque).
    std::optional<double> alpha;
    // Unique among the windows on screen; the window ID of the whole program.
    std::optional<std::uint32_t> windowNumber;
    // The window's frame with its decorations, top-left-origin global
    // coordinates (the primary screen's top-left corner is (0, 0)).
    std::optional<Rect> bounds;

    friend bool operator==(const WindowListEntry&, const WindowListEntry&) = default;
};

class WindowServer {
public:
    virtual ~WindowServer() = default;

    // M, W. One snapshot of the windows on screen, front to back, without
    // desktop elements (the desktop, its icons); minimised windows, hidden
    // applications and windows of other workspaces are left out. None when
    // the list cannot be had at all.
    virtual std::optional<std::vector<WindowListEntry>> onScreenWindows() = 0;
};

} // namespace corvella
