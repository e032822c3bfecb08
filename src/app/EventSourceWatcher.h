#pragma once

#include <QMetaObject>
#include <QSocketNotifier>

#include <memory>

#include "platform/EventSource.h"

namespace corvella {

// Lets the Qt event loop deliver a backend's events: dispatchPending() runs
// when the backend's descriptor turns readable and every time the loop is
// about to block, since replies read on the way can leave events queued
// while the descriptor stays quiet.
//
// Main thread only, created once the application object exists; the source
// must outlive the watcher.
class EventSourceWatcher {
public:
    explicit EventSourceWatcher(EventSource& source);
    ~EventSourceWatcher();
    EventSourceWatcher(const EventSourceWatcher&) = delete;
    EventSourceWatcher& operator=(const EventSourceWatcher&) = delete;

private:
    EventSource& source_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection aboutToBlock_;
};

} // namespace corvella
