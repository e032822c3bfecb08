/*
 * Declares the screen list read from a shared desktop; no list is kept here, so each call asks the
 * desktop again.
 */
#pragma once

#include <memory>

#include "platform/Screens.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// The simulated desktop's screens.
class SimScreens final : public Screens {
public:
    explicit SimScreens(std::shared_ptr<SimulatedDesktop> desktop);
    std::vector<Screen> currentScreens() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
