/*
 * Opens the X connections and assembles the backend's parts around one shared context. A failed
 * connection ends the start with that failure as its problem and no platform; a missing window
 * manager only adds a problem to a platform that is otherwise complete. Apart from the login
 * items, each part made here is handed the same context.
 */
#include "platform/x11/X11Platform.h"

#include <unistd.h>

#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Beeper.h"
#include "platform/x11/X11EventSource.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11MotionPreference.h"
#include "platform/x11/X11OutsidePressMonitor.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowServer.h"
#include "platform/x11/WindowManagerInfo.h"
#include "platform/x11/X11Workspace.h"
#include "platform/x11/XdgAutostartLoginItems.h"

namespace corvella::x11 {

namespace {

// Nothing is tiled until a window manager runs; its start is noticed then.
std::optional<std::string> windowManagerProblem(XcbConnection& connection)
{
    if (readWindowManagerInfo(connection, deadlineAfter(defaultCallBound)).present(*connection.ewmh())) {
        return std::nullopt;
    }
    return "no EWMH window manager runs on this X display; Corvella tiles windows once one starts (such as "
           "openbox)";
}

} // namespace

PlatformStart makeX11Platform()
{
    ConnectionPool::Attempt connections = ConnectionPool::open();
    if (!connections.pool) {
        return {std::nullopt, {std::move(connections.failure)}};
    }
    PlatformStart start;
    // Has to run before the pool moves into the context below, since it uses the pool's main
    // connection.
    if (auto problem = windowManagerProblem(connections.pool->main())) {
        start.problems.push_back(std::move(*problem));
    }
    // Shared ownership lets the platform's parts be destroyed in any order: the context, and the
    // connections in it, last until the final holder is gone.
    auto context = std::make_shared<X11Context>(std::move(connections.pool), makeDesktopApplications(),
                                                static_cast<std::int32_t>(::getpid()));
    Platform platform;
    platform.accessibility = std::make_unique<X11Accessibility>(context);
    platform.windowServer = std::make_unique<X11WindowServer>(context);
    platform.workspace = std::make_unique<X11Workspace>(context);
    platform.screens = std::make_unique<X11Screens>(context);
    platform.hotKeys = std::make_unique<X11HotKeys>(context);
    platform.loginItems = makeXdgAutostartLoginItems();
    platform.eventSource = std::make_unique<X11EventSource>(context);
    platform.beeper = std::make_unique<X11Beeper>(context);
    platform.motionPreference = std::make_unique<X11MotionPreference>(context);
    platform.outsidePressMonitor = std::make_unique<X11OutsidePressMonitor>(context);
    start.platform = std::move(platform);
    return start;
}

} // namespace corvella::x11
