/*
 * Returns the desktop model's screens by value, taken under the lock, so later changes to the
 * desktop leave a returned list as it was.
 */
#include "platform/sim/SimScreens.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimScreens::SimScreens(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

std::vector<Screen> SimScreens::currentScreens()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.screens; });
}

} // namespace corvella
