#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "platform/x11/DesktopReader.h"
#include "platform/x11/GlobalSpace.h"
#include "platform/x11/WindowManagerInfo.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

struct X11Context;

// What the trust check, the workspace, the window list and the screens read
// of the desktop. A call outside a batch reads afresh what it needs. The
// calls of one batch share one look: each part is read by the first call that
// needs it and kept until the batch ends, so a pass or a store refresh that
// asks for the running applications, the window list, the screens and the
// trust several times waits for each only once. A read that failed is not
// kept: the next call tries again.
class DesktopLook {
public:
    const WindowManagerInfo& manager(X11Context& context, XcbConnection& connection, Deadline deadline);
    const DesktopRead& desktop(XcbConnection& connection, Deadline deadline);
    // The running applications of the desktop's windows (runningApplications).
    std::vector<RunningApplication> applications(X11Context& context, XcbConnection& connection, Deadline deadline);
    const std::vector<Monitor>& monitors(XcbConnection& connection, Deadline deadline);
    // The screens as `read` finds them.
    const std::vector<Screen>& screens(const std::function<std::vector<Screen>()>& read);

private:
    std::optional<WindowManagerInfo> manager_;
    std::optional<DesktopRead> desktop_;
    std::optional<std::vector<RunningApplication>> applications_;
    std::optional<std::vector<Monitor>> monitors_;
    std::optional<std::vector<Screen>> screens_;
};

// The look a call reads from: its thread's open batch's, or else `own`.
DesktopLook& lookForCall(X11Context& context, DesktopLook& own);

} // namespace corvella::x11
