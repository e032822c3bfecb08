#pragma once

#include "ui/NativeWindows.h"

namespace corvella {

// The native windows on X, over the connection Qt's xcb platform opened: the
// compositing manager is the owner of the "_NET_WM_CM_S<screen>" selection,
// a popup is told by EWMH and Motif hints, a background is a pixmap, Caps
// Lock is X's Lock bit, and the XEmbed tray icon's window is Qt's
// QSystemTrayIconSys. The only file of the views that includes xcb or Qt's
// native interface is its implementation.
class X11NativeWindows final : public NativeWindows {
public:
    // Whether the application object runs on X, with a connection to ask.
    static bool runsHere();

    bool compositorRunning() const override;
    void markAsPopup(QWidget& window) override;
    void setBackground(QWidget& window, const QImage& image) override;
    void sendQueuedRequests() override;
    bool capsLockOn(const QKeyEvent& event) const override;
    bool isTrayIconWindow(const QObject& object) const override;
};

} // namespace corvella
