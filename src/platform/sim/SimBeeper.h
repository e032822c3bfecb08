#pragma once

#include <memory>

#include "platform/Beeper.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// Logs every beep on the simulated desktop.
class SimBeeper final : public Beeper {
public:
    explicit SimBeeper(std::shared_ptr<SimulatedDesktop> desktop);
    void beep() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
