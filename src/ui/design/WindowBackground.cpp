/*
 * Uploads an image to the X server as a pixmap and makes it a window's background. The platform,
 * the image, the window's depth and the server's pixel layout are checked before a pixmap is
 * created, so a false return leaves none behind. After that the order matters: create the pixmap
 * and a context, send the pixels, assign the background, free both handles, flush. The requests
 * travel over Qt's own connection.
 */
#include "ui/design/WindowBackground.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QSysInfo>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace corvella {

namespace {

// The fixed part of a request ahead of its pixels; it counts towards the server's size limit.
constexpr std::uint32_t putImageHeaderBytes = 24;

std::optional<std::uint8_t> windowDepth(xcb_connection_t* connection, xcb_window_t window)
{
    // Waits for the server's answer. The reply is allocated with malloc and belongs to the caller,
    // hence free as the deleter; a failed request gives null.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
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
    // Depth and storage size are separate things: pixels of depth 24 may be stored in 32 bits or
    // in 24. The first format listed for the depth decides, and an unlisted depth is refused.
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
    // The limit is given in units of four bytes: 65535 units are 262140 bytes.
    const std::uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4;
    // With that limit and rows of 4000 bytes, (262140 - 24) / 4000 gives bands of 65 rows. The
    // minimum of one row keeps the loop moving forward.
    const auto bandRows = static_cast<int>(std::max<std::uint32_t>(1, (requestBytes - putImageHeaderBytes) / rowBytes));
    for (int top = 0; top < pixels.height(); top += bandRows) {
        const int rows = std::min(bandRows, pixels.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context, static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth,
                      rowBytes * static_cast<std::uint32_t>(rows), pixels.constScanLine(top));
    }
}

} // namespace

bool WindowBackground::set(QWidget& window, const QImage& image)
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr || image.isNull()) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    const auto nativeWindow = static_cast<xcb_window_t>(window.winId());
    const std::optional<std::uint8_t> depth = windowDepth(connection, nativeWindow);
    if (!depth || (*depth != 24 && *depth != 32) || !takesImageWords(xcb_get_setup(connection), *depth)) {
        return false;
    }
    // Both formats use four bytes per pixel, so the rows carry no padding and match the layout
    // checked above.
    const QImage pixels =
        image.convertToFormat(*depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    // A background pixmap must have the window's own depth, or the server rejects it.
    xcb_create_pixmap(connection, *depth, pixmap, nativeWindow, static_cast<std::uint16_t>(pixels.width()),
                      static_cast<std::uint16_t>(pixels.height()));
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, pixmap, 0, nullptr);
    putImage(connection, pixmap, context, *depth, pixels);
    // Comes after the upload because X leaves it undefined whether drawing into a pixmap still
    // shows once it is a background.
    xcb_change_window_attributes(connection, nativeWindow, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window keeps the pixmap as long as it needs it.
    xcb_free_gc(connection, context);
    xcb_free_pixmap(connection, pixmap);
    // xcb buffers requests, so without a flush they could sit unsent until something else flushes
    // the connection.
    xcb_flush(connection);
    return true;
}

} // namespace corvella
