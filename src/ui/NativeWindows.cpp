/*
 * Chooses between the X and the offscreen implementation by asking X11NativeWindows::runsHere().
 */
#include "ui/NativeWindows.h"

#include <memory>

#include "ui/OffscreenNativeWindows.h"
#include "ui/X11NativeWindows.h"

namespace corvella {

namespace {

std::unique_ptr<NativeWindows> forPlatformRunning()
{
    if (X11NativeWindows::runsHere()) {
        return std::make_unique<X11NativeWindows>();
    }
    return std::make_unique<OffscreenNativeWindows>();
}

} // namespace

NativeWindows& NativeWindows::forApplication()
{
    // Initialised at the first call only; later calls return the same object.
    static const std::unique_ptr<NativeWindows> chosen = forPlatformRunning();
    return *chosen;
}

} // namespace corvella
