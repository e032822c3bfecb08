#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// A Platform whose every object answers from one simulated desktop and keeps
// it alive, so the desktop may be dropped by the caller.
//
//   VirtualClock clock;
//   auto desktop = std::make_shared<SimulatedDesktop>(&clock);
//   Platform platform = makeSimulatedPlatform(desktop);
//   const auto pid = desktop->addApplication({.bundleIdentifier = "org.example.app", .name = "App"});
//   const auto window = desktop->addWindow({.pid = pid, .frame = {0, 25, 800, 600}});
Platform makeSimulatedPlatform(std::shared_ptr<SimulatedDesktop> desktop);

} // namespace corvella
