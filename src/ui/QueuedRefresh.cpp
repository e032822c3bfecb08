/*
 * Merges refresh requests into one queued call with two flags: wanted_ for a request not yet
 * served, posted_ for a call already in the event queue. request() posts unless a hold is alive,
 * and run() checks holds and modal dialogs again before it calls refresh_. The last released hold
 * or the dialog's destruction posts anew.
 */
#include "ui/QueuedRefresh.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace corvella {

QueuedRefresh::Hold& QueuedRefresh::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The old hold must be given back before owner_ is overwritten, or holds_ would never
        // return to zero.
        release();
        owner_ = other.owner_;
        other.owner_ = nullptr;
    }
    return *this;
}

void QueuedRefresh::Hold::release()
{
    if (owner_) {
        owner_->releaseHold();
    }
    owner_ = nullptr;
}

QueuedRefresh::QueuedRefresh(std::function<void()> refresh, QObject* parent)
    : QObject(parent)
    , refresh_(std::move(refresh))
{
}

void QueuedRefresh::request()
{
    wanted_ = true;
    if (!isHeld()) {
        post();
    }
}

QueuedRefresh::Hold QueuedRefresh::hold()
{
    ++holds_;
    return Hold(this);
}

void QueuedRefresh::post()
{
    if (posted_) {
        return;
    }
    posted_ = true;
    QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
}

void QueuedRefresh::run()
{
    posted_ = false;
    // A hold taken after the call was posted keeps it waiting; releasing the
    // hold posts it again.
    if (!wanted_ || isHeld() || awaitModalDialog()) {
        return;
    }
    // Cleared before the call, so a request made inside refresh_ stays wanted and gets its own
    // run.
    wanted_ = false;
    refresh_();
}

bool QueuedRefresh::awaitModalDialog()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) {
        awaitedDialog_ = nullptr;
        return false;
    }
    // Once per dialog: a request made again while it waits rides along.
    if (awaitedDialog_ != dialog) {
        awaitedDialog_ = dialog;
        connect(dialog, &QObject::destroyed, this, [this] { post(); }, Qt::SingleShotConnection);
    }
    return true;
}

void QueuedRefresh::releaseHold()
{
    --holds_;
    if (!isHeld() && wanted_) {
        post();
    }
}

} // namespace corvella
