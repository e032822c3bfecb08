/*
 * Asks the XSETTINGS manager whether desktop animations are off. The manager is the owner of a
 * selection, and its settings are a property on the owner's window, so two round trips under one
 * deadline are needed.
 */
#include "platform/x11/X11MotionPreference.h"

#include "platform/x11/XSettings.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

bool X11MotionPreference::prefersReducedMotion()
{
    XcbConnection& connection = context_->connections->main();
    if (!connection.alive()) {
        return false;
    }
    const Deadline deadline = deadlineAfter(defaultCallBound);
    const auto owner = connection.await<xcb_get_selection_owner_reply_t>(
        xcb_get_selection_owner(connection.raw(), connection.atoms().xsettingsSelection).sequence, deadline);
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return false;
    }
    const auto settings = connection.await<xcb_get_property_reply_t>(
        connection.requestProperty(owner->owner, connection.atoms().xsettingsSettings,
                                   connection.atoms().xsettingsSettings)
            .sequence,
        deadline);
    const auto data = propertyBytes(settings.value.get());
    // Only an explicit 0 asks for reduced motion; a failed read leaves animations on.
    return data && xsettingsInteger(*data, "Gtk/EnableAnimations") == 0;
}

} // namespace corvella::x11
