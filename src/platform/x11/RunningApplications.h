#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Workspace.h"
#include "platform/x11/DesktopReader.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// The running applications: the processes that own client windows, in the
// order their first windows were managed, named by the identity table (our own
// process under our own identifier). An application is regular when one of
// its windows is a normal window, else an accessory; hidden when all of its
// windows are.
std::vector<RunningApplication> runningApplications(XcbConnection& connection, const DesktopState& desktop,
                                                    X11Context& context, Deadline deadline);

// What the window of each application that names it is told apart by.
WindowIdentityHints readIdentityHints(XcbConnection& connection, xcb_window_t window, std::int32_t pid,
                                      Deadline deadline);

// The properties asked for first, so that they can go out with other requests.
struct IdentityHintsRequest {
    std::int32_t pid = 0;
    xcb_get_property_cookie_t wmClass;
    xcb_get_property_cookie_t applicationId;
};

IdentityHintsRequest requestIdentityHints(XcbConnection& connection, xcb_window_t window, std::int32_t pid);
WindowIdentityHints collectIdentityHints(XcbConnection& connection, const IdentityHintsRequest& request,
                                         Deadline deadline);

} // namespace corvella::x11
