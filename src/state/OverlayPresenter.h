#pragma once

#include <vector>

#include "core/DisplaySelection.h"
#include "core/Geometry.h"
#include "state/SpatialHUDMessage.h"
#include "windows/SlotSnapshot.h"

namespace corvella {

// The passive feedback overlays: the HUD toast and the slot badges. They never
// take focus, never activate the application and let clicks through; each
// goes away by itself after its short life.
//
// Main thread only.
class OverlayPresenter {
public:
    virtual ~OverlayPresenter() = default;

    // Shows the toast near the bottom of the display's visible frame
    // (bottom-left-origin screen coordinates; nothing else of the display is
    // read), replacing any toast on screen at once.
    virtual void showHUD(const SpatialHUDMessage& message, const DisplayInfo& display) = 0;

    // Shows one numbered badge over the centre of each slot's actualFrame
    // (top-left-origin global coordinates), replacing the badges of an earlier
    // flash at once. primaryFrame is the primary screen's frame in
    // bottom-left-origin screen coordinates. An empty list changes nothing:
    // earlier badges stay and fade on their own schedule.
    virtual void flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect& primaryFrame) = 0;

    // Removes the toast and the badges at once; nothing on screen is fine.
    virtual void dismissAll() = 0;
};

} // namespace corvella
