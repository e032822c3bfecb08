/*
 * Ties one event source to the Qt loop through two connections that both end in dispatchPending().
 * A source without a descriptor gets no notifier and relies on the dispatcher's signal alone.
 */
#include "app/EventSourceWatcher.h"

#include <QAbstractEventDispatcher>
#include <QObject>

namespace corvella {

EventSourceWatcher::EventSourceWatcher(EventSource& source)
    : source_(source)
{
    if (const auto descriptor = source_.fileDescriptor()) {
        notifier_ = std::make_unique<QSocketNotifier>(*descriptor, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { source_.dispatchPending(); });
    }
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [this] { source_.dispatchPending(); });
    }
}

EventSourceWatcher::~EventSourceWatcher()
{
    // The dispatcher can outlive the watcher, and its lambda holds this.
    QObject::disconnect(aboutToBlock_);
}

} // namespace corvella
