#include "platform/sim/SimulatedPlatform.h"

#include <utility>

#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimBeeper.h"
#include "platform/sim/SimEventSource.h"
#include "platform/sim/SimHotKeys.h"
#include "platform/sim/SimLoginItems.h"
#include "platform/sim/SimMotionPreference.h"
#include "platform/sim/SimOutsidePressMonitor.h"
#include "platform/sim/SimScreens.h"
#include "platform/sim/SimWindowServer.h"
#include "platform/sim/SimWorkspace.h"

namespace corvella {

Platform makeSimulatedPlatform(std::shared_ptr<SimulatedDesktop> desktop)
{
    Platform platform;
    platform.accessibility = std::make_unique<SimAccessibility>(desktop);
    platform.windowServer = std::make_unique<SimWindowServer>(desktop);
    platform.workspace = std::make_unique<SimWorkspace>(desktop);
    platform.screens = std::make_unique<SimScreens>(desktop);
    platform.hotKeys = std::make_unique<SimHotKeys>(desktop);
    platform.loginItems = std::make_unique<SimLoginItems>(desktop);
    platform.eventSource = std::make_unique<SimEventSource>();
    platform.beeper = std::make_unique<SimBeeper>(desktop);
    platform.motionPreference = std::make_unique<SimMotionPreference>(desktop);
    // The pointer is moved in its last use. Moving it any earlier would leave the parts built
    // afterwards with a null desktop.
    platform.outsidePressMonitor = std::make_unique<SimOutsidePressMonitor>(std::move(desktop));
    return platform;
}

} // namespace corvella
