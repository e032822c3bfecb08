#pragma once

#include <memory>

#include "platform/WindowServer.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// The simulated desktop's window list, each query logged; none while the
// desktop makes the list unavailable.
class SimWindowServer final : public WindowServer {
public:
    explicit SimWindowServer(std::shared_ptr<SimulatedDesktop> desktop);
    std::optional<std::vector<WindowListEntry>> onScreenWindows() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
