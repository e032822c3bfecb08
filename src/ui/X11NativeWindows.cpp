#include "ui/X11NativeWindows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSysInfo>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace corvella {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// "_NET_WM_DESKTOP" for a window on every desktop.
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;

// _MOTIF_WM_HINTS: which of its fields count, what the window manager may
// offer (functions) and what it draws (decorations).
constexpr std::uint32_t motifFunctionsField = 1;
constexpr std::uint32_t motifDecorationsField = 2;
constexpr std::uint32_t motifCloseFunction = 32;

constexpr std::uint32_t putImageHeaderBytes = 24;

// Qt's connection to the X server; asked anew each time, so that it is
// always the connection of the application object that runs now.
xcb_connection_t* applicationConnection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t nativeWindow(QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

// The X screen number of the display the application talks to.
int defaultScreenNumber()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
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
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr),
                                                          &std::free);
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

std::optional<std::uint8_t> windowDepth(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!geometry) {
        return std::nullopt;
    }
    return geometry->depth;
}

// Whether the server takes pixels of `depth` as 32-bit words in the machine's
// own byte order, as QImage keeps them.
bool takesImageWords(const xcb_setup_t* setup, std::uint8_t depth)
{
    const auto nativeOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST
                                                                            : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != nativeOrder) {
        return false;
    }
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
        }
    }
    return false;
}

// Sends the image in bands of rows, each within the server's request size.
void putImage(xcb_connection_t* connection, xcb_pixmap_t pixmap, xcb_gcontext_t context, std::uint8_t depth,
              const QImage& pixels)
{
    const auto rowBytes = static_cast<std::uint32_t>(pixels.bytesPerLine());
    const std::uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4;
    const auto bandRows = static_cast<int>(std::max<std::uint32_t>(1, (requestBytes - putImageHeaderBytes) / rowBytes));
    for (int top = 0; top < pixels.height(); top += bandRows) {
        const int rows = std::min(bandRows, pixels.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context, static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth,
                      rowBytes * static_cast<std::uint32_t>(rows), pixels.constScanLine(top));
    }
}

} // namespace

bool X11NativeWindows::runsHere() { return applicationConnection() != nullptr; }

bool X11NativeWindows::compositorRunning() const
{
    xcb_connection_t* connection = applicationConnection();
    return connection != nullptr &&
        selectionHasOwner(connection, "_NET_WM_CM_S" + std::to_string(defaultScreenNumber()));
}

void X11NativeWindows::markAsPopup(QWidget& window)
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
    const xcb_window_t native = nativeWindow(window);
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

void X11NativeWindows::setBackground(QWidget& window, const QImage& image)
{
    xcb_connection_t* connection = applicationConnection();
    if (connection == nullptr || image.isNull()) {
        return;
    }
    const xcb_window_t native = nativeWindow(window);
    const std::optional<std::uint8_t> depth = windowDepth(connection, native);
    if (!depth || (*depth != 24 && *depth != 32) || !takesImageWords(xcb_get_setup(connection), *depth)) {
        return;
    }
    const QImage pixels =
        image.convertToFormat(*depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, *depth, pixmap, native, static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(pixels.height()));
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, pixmap, 0, nullptr);
    putImage(connection, pixmap, context, *depth, pixels);
    xcb_change_window_attributes(connection, native, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window keeps the pixmap as long as it needs it.
    xcb_free_gc(connection, context);
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
}

void X11NativeWindows::sendQueuedRequests()
{
    if (xcb_connection_t* connection = applicationConnection()) {
        xcb_flush(connection);
    }
}

bool X11NativeWindows::capsLockOn(const QKeyEvent& event) const
{
    // Qt's xcb platform reports the key event's X modifier state as its
    // native modifiers.
    return (event.nativeModifiers() & XCB_MOD_MASK_LOCK) != 0;
}

bool X11NativeWindows::isTrayIconWindow(const QObject& object) const
{
    return object.inherits("QSystemTrayIconSys");
}

} // namespace corvella
