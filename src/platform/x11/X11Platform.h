#pragma once

#include <optional>

#include "platform/Platform.h"

namespace corvella::x11 {

// The X11 backend on the display $DISPLAY names. Made on the main thread,
// which owns the main connection; none when the display cannot be reached.
std::optional<Platform> makeX11Platform();

} // namespace corvella::x11
