/*
 * Sits on the application object as an event filter for its whole lifetime, so it sees a key press
 * before the widget that has the focus. eventFilter() hands other events and open popups straight
 * on, asks action() what the press means, and answers a match with a callback and a true return,
 * which ends delivery.
 */
#include "ui/dashboard/PopoverKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

#include "ui/NativeWindows.h"

namespace corvella {

PopoverKeyFilter::PopoverKeyFilter(std::function<void()> onClose, std::function<void()> onOpenSettings)
    : onClose_(std::move(onClose))
    , onOpenSettings_(std::move(onOpenSettings))
{
    qApp->installEventFilter(this);
}

PopoverKeyFilter::~PopoverKeyFilter() { qApp->removeEventFilter(this); }

PopoverKeyFilter::Action PopoverKeyFilter::action(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape) {
        return Action::close;
    }
    // Qt's modifier flags do not include Caps Lock, so it is asked for separately. The flags are
    // compared as a whole: Ctrl+Shift+comma fails the test and passes.
    const bool onlyControl =
        event.modifiers() == Qt::ControlModifier && !NativeWindows::forApplication().capsLockOn(event);
    if (onlyControl && event.key() == Qt::Key_Comma) {
        return Action::openSettings;
    }
    return Action::pass;
}

bool PopoverKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget() != nullptr) {
        return QObject::eventFilter(watched, event);
    }
    switch (action(*static_cast<QKeyEvent*>(event))) {
    case Action::pass:
        return QObject::eventFilter(watched, event);
    case Action::close:
        onClose_();
        return true;
    case Action::openSettings:
        onOpenSettings_();
        return true;
    }
    return false;
}

} // namespace corvella
