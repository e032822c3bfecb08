#pragma once

#include <memory>

#include "platform/WindowServer.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The window list: the window manager's stacking list, front to back, of the
// windows shown on the current desktop.
class X11WindowServer final : public WindowServer {
public:
    explicit X11WindowServer(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    std::optional<std::vector<WindowListEntry>> onScreenWindows() override;

private:
    std::shared_ptr<X11Context> context_;
};

} // namespace corvella::x11
