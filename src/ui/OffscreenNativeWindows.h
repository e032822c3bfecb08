#pragma once

#include "ui/NativeWindows.h"

namespace corvella {

// The native windows where Qt does not run on X: offscreen, as the preview
// and the tests of the views do. No compositor, no tray, no keyboard locks,
// nothing to tell or send; a window keeps the background Qt gives it.
class OffscreenNativeWindows final : public NativeWindows {
public:
    bool compositorRunning() const override { return false; }
    void markAsPopup(QWidget&) override {}
    void setBackground(QWidget&, const QImage&) override {}
    void sendQueuedRequests() override {}
    bool capsLockOn(const QKeyEvent&) const override { return false; }
    bool isTrayIconWindow(const QObject&) const override { return false; }
};

} // namespace corvella
