/*
 * Reads and changes the login item status held in the desktop model, each time under the desktop's
 * lock. Registering and unregistering share one helper, which takes the call kind to log and the
 * status to set.
 */
#include "platform/sim/SimLoginItems.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimLoginItems::SimLoginItems(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

LoginItemStatus SimLoginItems::status()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.loginItemStatus; });
}

LoginItemResult SimLoginItems::registerItem()
{
    return change(SimCallKind::loginItemRegistration, LoginItemStatus::enabled);
}

LoginItemResult SimLoginItems::unregisterItem()
{
    return change(SimCallKind::loginItemUnregistration, LoginItemStatus::notRegistered);
}

LoginItemResult SimLoginItems::change(SimCallKind kind, LoginItemStatus status)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        // Logged ahead of the failure check, so a refused request still shows in the call log.
        model.log({.kind = kind});
        // A set failure message returns before the status is touched, so the old status stays.
        if (model.loginItemFailure) {
            return LoginItemResult{.succeeded = false, .errorMessage = *model.loginItemFailure};
        }
        model.loginItemStatus = status;
        return LoginItemResult{.succeeded = true, .errorMessage = {}};
    });
}

} // namespace corvella
