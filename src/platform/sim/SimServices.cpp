/*
 * Implements the smaller platform services as short locked reads and writes of the desktop's
 * model. Window list queries, login item changes and beeps are written to the model's log, while
 * reads of screens, login item status and the motion preference are not. Observers of outside
 * presses are stored in the model under a token and removed by it. The event source touches no
 * model at all.
 */
#include "platform/sim/SimServices.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimWindowServer::SimWindowServer(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

std::optional<std::vector<WindowListEntry>> SimWindowServer::onScreenWindows()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) -> std::optional<std::vector<WindowListEntry>> {
        model.log({.kind = SimCallKind::windowListQuery});
        // An empty optional means the list could not be had, which differs from a list with no
        // windows in it. The query is logged in both cases.
        if (!model.windowListAvailable) {
            return std::nullopt;
        }
        return model.windowList();
    });
}

SimScreens::SimScreens(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

std::vector<Screen> SimScreens::currentScreens()
{
    // Returns a copy made under the lock, so later changes to the desktop do not show in a list
    // already handed out.
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.screens; });
}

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
    // Goes straight to enabled when no failure is chosen; there is no step in between for
    // approval.
    return change(SimCallKind::loginItemRegistration, LoginItemStatus::enabled);
}

LoginItemResult SimLoginItems::unregisterItem()
{
    return change(SimCallKind::loginItemUnregistration, LoginItemStatus::notRegistered);
}

LoginItemResult SimLoginItems::change(SimCallKind kind, LoginItemStatus status)
{
    // Shared by registering and unregistering. A chosen failure returns its message and leaves the
    // status untouched, so status() keeps giving the previous value. The attempt is logged before
    // the outcome is decided.
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log({.kind = kind});
        if (model.loginItemFailure) {
            return LoginItemResult{.succeeded = false, .errorMessage = *model.loginItemFailure};
        }
        model.loginItemStatus = status;
        return LoginItemResult{.succeeded = true, .errorMessage = {}};
    });
}

std::optional<int> SimEventSource::fileDescriptor()
{
    // No descriptor exists to poll, so a caller must handle the empty result.
    return std::nullopt;
}

void SimEventSource::dispatchPending()
{
}

SimBeeper::SimBeeper(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

void SimBeeper::beep()
{
    DesktopAccess::locked(*desktop_, [](DesktopModel& model) { model.log({.kind = SimCallKind::beep}); });
}

SimMotionPreference::SimMotionPreference(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

bool SimMotionPreference::prefersReducedMotion()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.prefersReducedMotion; });
}

SimOutsidePressMonitor::SimOutsidePressMonitor(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

ObserverToken SimOutsidePressMonitor::addObserver(std::function<void()> onPress)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        const std::uint64_t token = model.nextToken++;
        // The shared pointer lets a copy keep the callback alive even if the observer is removed
        // meanwhile.
        model.outsidePressObservers.emplace(token, std::make_shared<const std::function<void()>>(std::move(onPress)));
        return ObserverToken{token};
    });
}

void SimOutsidePressMonitor::removeObserver(ObserverToken token)
{
    // A token that is unknown or already removed is ignored.
    DesktopAccess::locked(*desktop_, [&](DesktopModel& model) { model.outsidePressObservers.erase(token.value); });
}

} // namespace corvella
