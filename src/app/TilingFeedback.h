#pragma once

#include <cstddef>
#include <string>

#include "core/Grid.h"
#include "state/SpatialHUDMessage.h"
#include "windows/WorkerTypes.h"

// The words the controller shows after a tiling pass and after the mode
// hot keys: status messages and HUD toasts. Whole numbers taken from a gap go
// through truncatedWholeNumber, so a stored value that is not finite prints
// as a bounded number instead of reaching an undefined conversion.

namespace corvella::TilingFeedback {

// The status message after a pass that arranged windows, for the preset the
// pass used.
std::string arrangedMessage(const TileResult& result, LayoutPreset preset);

// The status message after a pass that arranged nothing.
std::string nothingArrangedMessage(const TileResult& result);

// The built-in toast after a pass that arranged windows.
SpatialHUDMessage arrangedHUD(std::size_t arrangedCount, LayoutPreset preset, double gap,
                              const std::string& displayName);

// The toast after a pass that arranged nothing.
SpatialHUDMessage nothingArrangedHUD();

// The toast after the layout hot key selected `preset`; `gap` is the active
// configuration's gap after the change.
SpatialHUDMessage layoutSwitchedHUD(LayoutPreset preset, double gap);

// The toast after the automatic-tiling hot key, from the setting before the
// toggle.
SpatialHUDMessage automaticTilingHUD(bool wasAutomatic, const std::string& tileShortcutLabel);

} // namespace corvella::TilingFeedback
