/*
 * Answers window list queries from the desktop model, logging each one under the lock before
 * checking whether the list is available.
 */
#include "platform/sim/SimWindowServer.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimWindowServer::SimWindowServer(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

std::optional<std::vector<WindowListEntry>> SimWindowServer::onScreenWindows()
{
    // The return type is spelled out because the returns below differ in type, so it could not be
    // deduced.
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) -> std::optional<std::vector<WindowListEntry>> {
        model.log({.kind = SimCallKind::windowListQuery});
        // None says the list could not be had, unlike an empty vector, which is a list without
        // entries.
        if (!model.windowListAvailable) {
            return std::nullopt;
        }
        return model.windowList();
    });
}

} // namespace corvella
