/*
 * Records each beep in the desktop's call log, under the desktop's lock; no sound is made here.
 */
#include "platform/sim/SimBeeper.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimBeeper::SimBeeper(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

void SimBeeper::beep()
{
    DesktopAccess::locked(*desktop_, [](DesktopModel& model) { model.log({.kind = SimCallKind::beep}); });
}

} // namespace corvella
