/*
 * Asks the X server who owns the compositing manager's selection for the default screen.
 * compositorRunning borrows Qt's connection and builds the selection name; selectionHasOwner turns
 * that name into an atom and the atom into an owner window. A failure at either step reads as no
 * compositor.
 */
#include "ui/design/CompositorProbe.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace corvella {

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller; a null reply is simply
// not freed.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The X screen number of the display the application talks to.
int defaultScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // A null name makes xcb read the DISPLAY variable: ":0.1" gives screen 1 and so the selection
    // ending in S1. If it cannot be parsed, screen 0 is assumed.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        return 0;
    }
    std::free(host);
    return screen;
}

bool selectionHasOwner(xcb_connection_t* connection, const std::string& selection)
{
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(selection.size()), selection.c_str());
    const ReplyPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    // An atom nobody has interned names no selection anyone owns.
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

} // namespace

bool CompositorProbe::compositorRunning()
{
    // The interface is null when Qt runs on a platform other than X11, and qGuiApp is null before
    // the application object exists.
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return false;
    }
    return selectionHasOwner(x11->connection(), "_NET_WM_CM_S" + std::to_string(defaultScreenNumber()));
}

} // namespace corvella
