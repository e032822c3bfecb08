#include "ui/design/WindowManagerHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvella {

namespace {

// "_NET_WM_DESKTOP" for a window on every desktop.
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

// _MOTIF_WM_HINTS: which of its fields count, what the window manager may
// offer (functions) and what it draws (decorations).
constexpr std::uint32_t motifFunctionsField = 1;
constexpr std::uint32_t motifDecorationsField = 2;
constexpr std::uint32_t motifCloseFunction = 32;

xcb_connection_t* applicationConnection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The atoms asked for in one flight; XCB_ATOM_NONE for any that failed.
template <std::size_t count>
std::array<xcb_atom_t, count> internedAtoms(xcb_connection_t* connection, const std::array<const char*, count>& names)
{
    std::array<xcb_intern_atom_cookie_t, count> cookies{};
    for (std::size_t i = 0; i < count; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, count> atoms{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

void replaceProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                     const std::uint32_t* values, std::uint32_t count)
{
    if (property != XCB_ATOM_NONE && type != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32, count, values);
    }
}

} // namespace

void WindowManagerHints::markAsPopup(QWidget& window)
{
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr) {
        return;
    }
    const auto [windowType, dropDownMenu, utility, state, skipTaskbar, skipPager, desktop, motifHints] =
        internedAtoms(connection, std::array{"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                                             "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE",
                                             "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                             "_NET_WM_DESKTOP", "_MOTIF_WM_HINTS"});
    const auto native = xcb_window_t(window.winId());
    // In the order of preference: a window manager takes the first it knows.
    const std::array<std::uint32_t, 2> types{dropDownMenu, utility};
    replaceProperty(connection, native, windowType, XCB_ATOM_ATOM, types.data(), types.size());
    // Qt adds its own states (kept above) to these when it maps the window.
    const std::array<std::uint32_t, 2> states{skipTaskbar, skipPager};
    replaceProperty(connection, native, state, XCB_ATOM_ATOM, states.data(), states.size());
    replaceProperty(connection, native, desktop, XCB_ATOM_CARDINAL, &allDesktops, 1);
    const std::array<std::uint32_t, 5> motif{motifFunctionsField | motifDecorationsField, motifCloseFunction, 0, 0, 0};
    replaceProperty(connection, native, motifHints, motifHints, motif.data(), motif.size());
    xcb_flush(connection);
}

void WindowManagerHints::sendQueuedRequests()
{
    if (xcb_connection_t* connection = applicationConnection()) {
        xcb_flush(connection);
    }
}

} // namespace corvella
