#pragma once

#include "platform/PlatformWords.h"

namespace corvella::x11 {

// The X11 desktop's words: Linux, workspaces, applications and their desktop
// entries, the EWMH window manager that access means here (there is no
// permission to grant and no settings page to open), X key grabs, and keys
// written as the desktop writes them ("Ctrl+Alt+Shift+R").
const PlatformWords& x11Words();

} // namespace corvella::x11
