/*
 * Merges refresh requests into one queued run(). wanted_ says that a refresh is due, posted_ that
 * a run() is already in the event queue, and holds_ counts what delays it.
 */
#include "ui/dashboard/QueuedRefresh.h"

#include <utility>

namespace corvella {

QueuedRefresh::Hold& QueuedRefresh::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The hold owned so far must be given back first, or its count would never drop.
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
    if (!wanted_ || isHeld()) {
        return;
    }
    // Cleared before the callback, so that a request() made during the refresh queues another one.
    wanted_ = false;
    refresh_();
}

void QueuedRefresh::releaseHold()
{
    --holds_;
    if (!isHeld() && wanted_) {
        post();
    }
}

} // namespace corvella
