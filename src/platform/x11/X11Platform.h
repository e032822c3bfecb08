#pragma once

#include "platform/Platform.h"

namespace corvella::x11 {

// The X11 backend on the display $DISPLAY names. Made on the main thread,
// which owns the main connection; no platform when the display cannot be
// reached. Without an EWMH window manager it starts, and says so.
PlatformStart makeX11Platform();

} // namespace corvella::x11
