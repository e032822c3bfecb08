/*
 * Queues each job on the receiver's event loop, even when called from its thread.
 */
#include "windows/QtMainThreadExecutor.h"

#include <utility>

#include <QMetaObject>

namespace corvella {

void QtMainThreadExecutor::post(Job job)
{
    QMetaObject::invokeMethod(&receiver_, std::move(job), Qt::QueuedConnection);
}

} // namespace corvella
