#pragma once

#include "state/OverlayPresenter.h"

namespace corvella {

// An overlay presenter that shows nothing and logs, at debug level under the
// category "<identifier>.overlay", what it was asked to show.
class LoggingOverlayPresenter final : public OverlayPresenter {
public:
    void showHUD(const SpatialHUDMessage& message, const DisplayInfo& display) override;
    void flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect& primaryFrame) override;
    void dismissAll() override;
};

} // namespace corvella
