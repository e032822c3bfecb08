#pragma once

class QImage;
class QWidget;

namespace corvella {

// The picture the X server shows in a window before, and until, the window
// paints itself: a newly mapped window otherwise shows whatever was on the
// screen there (black where the windows beneath are still being drawn) until
// the application's first paint arrives. Main thread only.
namespace WindowBackground {

// Makes `image` the background of `window`'s X window (creating the native
// window if need be), drawn from its top-left corner at one image pixel per
// device pixel. The image's pixels must suit the window's depth: opaque for a
// 24-bit window, premultiplied for a 32-bit one. False where there is no X
// server (other platforms, offscreen) or the server's pixel layout is not
// 32 bits per pixel in the machine's byte order; the window keeps its
// background then.
bool set(QWidget& window, const QImage& image);

} // namespace WindowBackground

} // namespace corvella
