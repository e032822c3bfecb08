/*
 * Rings the bell at base volume, flushing so it sounds at once.
 */
#include "platform/x11/X11Beeper.h"

namespace corvella::x11 {

void X11Beeper::beep()
{
    XcbConnection& connection = context_->connections->main();
    xcb_bell(connection.raw(), 0);
    xcb_flush(connection.raw());
}

} // namespace corvella::x11
