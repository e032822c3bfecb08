#include "platform/x11/DesktopLook.h"

#include "platform/x11/MonitorReader.h"
#include "platform/x11/RunningApplications.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

const WindowManagerInfo& DesktopLook::manager(X11Context& context, XcbConnection& connection, Deadline deadline)
{
    if (!manager_ || manager_->status != ReplyStatus::ok) {
        manager_ = readWindowManagerInfo(connection, deadline, context.lastCheckWindow);
        context.lastCheckWindow = manager_->checkWindow.value_or(XCB_WINDOW_NONE);
    }
    return *manager_;
}

const DesktopRead& DesktopLook::desktop(XcbConnection& connection, Deadline deadline)
{
    if (!desktop_ || desktop_->status != ReplyStatus::ok) {
        desktop_ = readDesktop(connection, deadline);
    }
    return *desktop_;
}

std::vector<RunningApplication> DesktopLook::applications(X11Context& context, XcbConnection& connection,
                                                          Deadline deadline)
{
    if (!applications_) {
        const DesktopRead& read = desktop(connection, deadline);
        if (read.status != ReplyStatus::ok) {
            return {};
        }
        applications_ = read.state ? runningApplications(connection, *read.state, context, deadline)
                                   : std::vector<RunningApplication>{};
    }
    return *applications_;
}

const std::vector<Monitor>& DesktopLook::monitors(XcbConnection& connection, Deadline deadline)
{
    if (!monitors_) {
        monitors_ = readMonitors(connection, deadline);
    }
    return *monitors_;
}

const std::vector<Screen>& DesktopLook::screens(const std::function<std::vector<Screen>()>& read)
{
    if (!screens_) {
        screens_ = read();
    }
    return *screens_;
}

DesktopLook& lookForCall(X11Context& context, DesktopLook& own)
{
    ElementBatch* batch = context.batches.current();
    return batch != nullptr ? batch->look : own;
}

} // namespace corvella::x11
