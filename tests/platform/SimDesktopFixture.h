#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedPlatform.h"

namespace corvella {

// A simulated desktop on a virtual clock, and a Platform over it.
class SimDesktopTest : public ::testing::Test {
protected:
    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    Accessibility& accessibility = *platform.accessibility;
    Workspace& workspace = *platform.workspace;

    AXElement applicationElement(std::int32_t pid) { return accessibility.applicationElement(pid); }
};

} // namespace corvella
