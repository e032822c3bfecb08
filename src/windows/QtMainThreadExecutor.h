#pragma once

#include <QObject>

#include "platform/Executor.h"

namespace corvella {

// Runs posted jobs on the Qt main thread, in the order posted, each as a
// queued call of the event loop; the window worker's completion executor in
// the application. Create it on the main thread, with the application object
// alive. Jobs still waiting when it is destroyed are dropped.
class QtMainThreadExecutor final : public Executor {
public:
    QtMainThreadExecutor() = default;
    QtMainThreadExecutor(const QtMainThreadExecutor&) = delete;
    QtMainThreadExecutor& operator=(const QtMainThreadExecutor&) = delete;

    // Any thread.
    void post(Job job) override;

private:
    // Lives on the main thread; queued calls run in its thread.
    QObject receiver_;
};

} // namespace corvella
