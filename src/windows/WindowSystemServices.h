#pragma once

#include "platform/Accessibility.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

namespace corvella {

// The platform services that window discovery and binding read. A bundle of
// references, cheap to copy into the worker's jobs; the platform outlives it.
// Every member is safe to call from the main thread and the worker alike.
struct WindowSystemServices {
    Accessibility& accessibility;
    WindowServer& windowServer;
    Workspace& workspace;
};

} // namespace corvella
