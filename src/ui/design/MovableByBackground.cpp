/*
 * Filters the window's own events and turns a left press into a system move, consuming the press
 * only when that move starts.
 */
#include "ui/design/MovableByBackground.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace corvella {

MovableByBackground::MovableByBackground(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

bool MovableByBackground::eventFilter(QObject* watched, QEvent* event)
{
    // The native handle is null until the window is created.
    if (watched == &window_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && window_.windowHandle() != nullptr &&
        window_.windowHandle()->startSystemMove()) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvella
