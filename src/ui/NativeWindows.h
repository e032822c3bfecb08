#pragma once

class QImage;
class QKeyEvent;
class QObject;
class QWidget;

namespace corvella {

// What the views need of the window system beneath Qt that Qt's own
// interface does not say. On X the answers come from the X server, over the
// connection Qt opened (X11NativeWindows, the one file of the views that
// knows X); where Qt does not run on X (offscreen: the preview, the tests of
// the views) a stand-in answers that there is nothing to ask
// (OffscreenNativeWindows).
// The views ask only through forApplication().
//
// Main thread only.
class NativeWindows {
public:
    virtual ~NativeWindows() = default;

    // The implementation for the platform the application object runs on,
    // chosen once, at the first call, which must come after the application
    // object is made.
    static NativeWindows& forApplication();

    // Whether a compositing manager runs on the display. One round trip to
    // the X server per call.
    virtual bool compositorRunning() const = 0;

    // Marks a top-level window, before it is shown, as a popup of the desktop
    // rather than one of its windows: a drop-down menu for the window managers
    // that know managed menus, a utility window for the others; left out of the
    // taskbar, the pager and window cycling; on every desktop; and offering the
    // user no move, resize, maximise or minimise, only a close (which the window
    // turns into its own dismissal).
    virtual void markAsPopup(QWidget& window) = 0;

    // Makes `image` the picture the window system shows in `window` before,
    // and until, the window paints itself: a newly mapped window otherwise
    // shows whatever was on the screen there (black where the windows beneath
    // are still being drawn) until the application's first paint arrives.
    // Drawn from the window's top-left corner at one image pixel per device
    // pixel; the image's pixels must suit the window's depth (opaque for a
    // 24-bit window, premultiplied for a 32-bit one). Where the server's pixel
    // layout is not 32 bits per pixel in the machine's byte order, the window
    // keeps its background.
    virtual void setBackground(QWidget& window, const QImage& image) = 0;

    // Sends what Qt has queued for the window system. Qt sends on its own only
    // when it next waits for the server or handles an event, so the map
    // request of a window just shown, or an opacity step of a fade driven by a
    // timer, would otherwise wait for the next event that happens to come in.
    virtual void sendQueuedRequests() = 0;

    // Whether Caps Lock was on for a key event, which Qt's modifiers leave out.
    virtual bool capsLockOn(const QKeyEvent& event) const = 0;

    // Whether `object` is the window Qt makes for the tray icon in an XEmbed
    // tray: the icon as the tray shows it, which a StatusNotifierItem host
    // never has.
    virtual bool isTrayIconWindow(const QObject& object) const = 0;
};

} // namespace corvella
