#pragma once

#include "core/KeyCombo.h"

namespace corvella {

// The fixed shortcuts of the application itself, in the stored form of key
// combinations: Control stands where the hot keys would have Command, as on
// the X11 desktop.
inline constexpr KeyCombo settingsShortcut{43, KeyCombo::controlMask};  // Control and comma
inline constexpr KeyCombo quitShortcut{12, KeyCombo::controlMask};      // Control and Q

} // namespace corvella
