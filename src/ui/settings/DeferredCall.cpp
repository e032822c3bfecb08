/*
 * Collapses repeated requests into one queued call: request() sets a pending flag and queues
 * run(), which either makes the call or, under a modal dialog, is queued again once that dialog is
 * destroyed.
 */
#include "ui/settings/DeferredCall.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace corvella {

DeferredCall::DeferredCall(QObject& context, std::function<void()> call)
    : context_(context)
    , call_(std::move(call))
{
}

void DeferredCall::request()
{
    if (isPending_) {
        return;
    }
    isPending_ = true;
    queue();
}

void DeferredCall::queue()
{
    QMetaObject::invokeMethod(
        &context_, [this] { run(); }, Qt::QueuedConnection);
}

void DeferredCall::run()
{
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        // Once per dialog: a call asked for again while it waits rides along.
        if (awaitedDialog_ != dialog) {
            awaitedDialog_ = dialog;
            QObject::connect(
                dialog, &QObject::destroyed, &context_, [this] { queue(); }, Qt::SingleShotConnection);
        }
        return;
    }
    awaitedDialog_ = nullptr;
    // Cleared before the call, so a request() made from inside it queues another run.
    isPending_ = false;
    call_();
}

} // namespace corvella
