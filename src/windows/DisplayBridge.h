#pragma once

#include <vector>

#include "core/DisplaySelection.h"
#include "platform/Screens.h"

namespace corvella {

// The attached screens as the layout core describes them. Asked afresh by
// every caller; nothing is cached.
namespace DisplayBridge {

// The screens in the system's order, without those that have no display
// number. Frames stay in the screens' bottom-left-origin coordinates. Only the
// system's first screen is primary, so when that one is left out no
// description is primary. Main thread only.
std::vector<DisplayInfo> currentDisplays(Screens& screens);

} // namespace DisplayBridge

} // namespace corvella
