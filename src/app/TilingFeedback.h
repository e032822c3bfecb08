#pragma once

#include <cstddef>
#include <string>

#include "core/LayoutPreset.h"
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

// The built-in toast after a pass that arranged windows; the test HUD shows
// it too, for the store's slot count.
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

// Slot commands -------------------------------------------------------------

inline constexpr const char* noVisibleWindowsMessage = "No visible managed windows";
inline constexpr const char* displayDisconnectedMessage = "Selected display is disconnected";
inline constexpr const char* couldNotZoomMessage = "Could not zoom window";
inline constexpr const char* zoomedMessage = "Zoomed window";
inline constexpr const char* restoredZoomMessage = "Restored zoomed window";

// The status message after an undo that put `restoredCount` windows back.
std::string undoMessage(int restoredCount);

SpatialHUDMessage zoomedHUD(const std::string& zoomShortcutLabel);
// The toast after a zoom restore, for the preset and display the command
// resolved when it started.
SpatialHUDMessage restoredGridHUD(LayoutPreset preset, const std::string& displayName);
SpatialHUDMessage promotedHUD();
SpatialHUDMessage rotatedHUD(bool clockwise, std::size_t rotatedCount);
SpatialHUDMessage swappedHUD();
// The undo toast repeats the undo's status message.
SpatialHUDMessage undoHUD(const std::string& message);

// General actions -----------------------------------------------------------

// The toast when asking for access found none and there is no settings page
// to send the user to (the X11 desktop): what is missing, in the platform's
// words.
SpatialHUDMessage accessMissingHUD();

inline constexpr const char* launchAtLoginFailedMessage = "Could not update Launch at Login";

// The status message after the login item was registered (`enabled`) or
// unregistered.
std::string launchAtLoginMessage(bool enabled);

} // namespace corvella::TilingFeedback
