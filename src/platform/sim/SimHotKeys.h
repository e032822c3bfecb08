#pragma once

#include <memory>

#include "platform/HotKeys.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// HotKeys over the simulated desktop. A registration is refused as invalid for
// a key code without a key-code table entry or modifier bits beyond the four,
// and as alreadyTaken for a combination we hold already or one the desktop
// refuses (held by another program).
class SimHotKeys final : public HotKeys {
public:
    explicit SimHotKeys(std::shared_ptr<SimulatedDesktop> desktop);

    HotKeyStatus installHandler(HotKeyHandler handler) override;
    void removeHandler() override;
    HotKeyRegistration registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers, std::uint32_t signature,
                                      std::uint32_t id) override;
    HotKeyStatus unregisterHotKey(HotKeyRef ref) override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
