/*
 * Adds and removes outside-press callbacks in the desktop model under its lock, each kept under a
 * token number.
 */
#include "platform/sim/SimOutsidePressMonitor.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimOutsidePressMonitor::SimOutsidePressMonitor(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

ObserverToken SimOutsidePressMonitor::addObserver(std::function<void()> onPress)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        // Takes the present counter value and moves it on: with nextToken at 5, this observer gets
        // 5 and the next taker 6.
        const std::uint64_t token = model.nextToken++;
        model.outsidePressObservers.emplace(token, std::make_shared<const std::function<void()>>(std::move(onPress)));
        return ObserverToken{token};
    });
}

void SimOutsidePressMonitor::removeObserver(ObserverToken token)
{
    DesktopAccess::locked(*desktop_, [&](DesktopModel& model) { model.outsidePressObservers.erase(token.value); });
}

} // namespace corvella
