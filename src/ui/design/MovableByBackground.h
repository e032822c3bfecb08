#pragma once

#include <QObject>

class QWidget;

namespace corvella {

// Lets the user move a window by dragging its background: a left press that
// no control in the window takes (controls accept their presses; labels and
// bare backgrounds pass them up to the window) starts the window manager's
// move, which on X11 is a _NET_WM_MOVERESIZE request (Qt's system move).
// Installed on the window and owned by it.
//
// Main thread only.
class MovableByBackground final : public QObject {
    Q_OBJECT

public:
    explicit MovableByBackground(QWidget& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

} // namespace corvella
