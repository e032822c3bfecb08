/*
 * Converts the platform's screen list into display descriptions in one pass, dropping screens
 * without a number.
 */
#include "windows/DisplayBridge.h"

#include <cstddef>

namespace corvella::DisplayBridge {

std::vector<DisplayInfo> currentDisplays(Screens& screens)
{
    const auto attached = screens.currentScreens();
    std::vector<DisplayInfo> displays;
    for (std::size_t position = 0; position < attached.size(); ++position) {
        const Screen& screen = attached[position];
        if (!screen.displayNumber) {
            continue;
        }
        // The position counts skipped screens too: if the first of three is skipped, the remaining
        // two have positions 1 and 2.
        displays.push_back(DisplayInfo{*screen.displayNumber, screen.uuid, screen.name, screen.frame,
                                       screen.visibleFrame, screen.builtIn, position == 0,
                                       screen.connectorName});
    }
    return displays;
}

} // namespace corvella::DisplayBridge
