/*
 * Declares the monitor for outside presses: adding an observer gives a token, and that token
 * removes it again. The observers are kept in the shared desktop, so they outlive this object
 * unless removed.
 */
#pragma once

#include <memory>

#include "platform/OutsidePressMonitor.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// The observers that SimulatedDesktop::postOutsidePress calls.
class SimOutsidePressMonitor final : public OutsidePressMonitor {
public:
    explicit SimOutsidePressMonitor(std::shared_ptr<SimulatedDesktop> desktop);
    ObserverToken addObserver(std::function<void()> onPress) override;
    void removeObserver(ObserverToken token) override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
