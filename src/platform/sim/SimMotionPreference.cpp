/*
 * Reads the reduce-motion flag from the desktop model under its lock at each call, without logging
 * it, so a changed setting shows at the next call.
 */
#include "platform/sim/SimMotionPreference.h"

#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

SimMotionPreference::SimMotionPreference(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

bool SimMotionPreference::prefersReducedMotion()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.prefersReducedMotion; });
}

} // namespace corvella
