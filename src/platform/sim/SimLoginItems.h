#pragma once

#include <memory>

#include "platform/LoginItems.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// The simulated login item: its status, and registrations that log the call
// and fail while the desktop says so.
class SimLoginItems final : public LoginItems {
public:
    explicit SimLoginItems(std::shared_ptr<SimulatedDesktop> desktop);
    LoginItemStatus status() override;
    LoginItemResult registerItem() override;
    LoginItemResult unregisterItem() override;

private:
    LoginItemResult change(SimCallKind kind, LoginItemStatus status);

    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
