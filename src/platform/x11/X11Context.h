#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Workspace.h"
#include "platform/x11/AXObserverRegistry.h"
#include "platform/x11/ActiveWindowTracker.h"
#include "platform/x11/CallbackList.h"
#include "platform/x11/ConnectionPool.h"
#include "platform/x11/DesktopApplications.h"
#include "platform/x11/ElementBatch.h"
#include "platform/x11/EventRouter.h"
#include "platform/x11/ExpectedGeometry.h"
#include "platform/x11/MessagingTimeouts.h"

namespace corvella::x11 {

// What the parts of the X11 backend share. The callback lists and the router
// belong to the main thread; the rest is safe from any thread.
struct X11Context {
    X11Context(std::unique_ptr<ConnectionPool> pool, std::unique_ptr<DesktopApplications> desktopApplications,
               std::int32_t ownProcess)
        : connections(std::move(pool)),
          applications(std::move(desktopApplications)),
          ownPid(ownProcess),
          activeWindows(ownProcess, *applications)
    {
    }

    std::unique_ptr<ConnectionPool> connections;
    std::unique_ptr<DesktopApplications> applications;
    std::int32_t ownPid;
    ActiveWindowTracker activeWindows;
    MessagingTimeouts timeouts;
    ExpectedGeometry expectedGeometry;
    ElementBatches batches;
    // The window manager's check window as the last element call found it.
    std::atomic<xcb_window_t> lastCheckWindow{XCB_WINDOW_NONE};
    EventRouter router;
    CallbackList<> trustObservers;
    AXObserverRegistry axObservers;
    CallbackList<const WorkspaceNotification&> workspaceObservers;  // each filters the events it asked for
};

} // namespace corvella::x11
