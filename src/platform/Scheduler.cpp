/*
 * Gives the copies of a handle one shared flag and cancel action.
 */
#include "platform/Scheduler.h"

#include <utility>

namespace corvella {

TimerHandle::TimerHandle(std::function<void()> cancelAction)
    : shared_(std::make_shared<Shared>())
{
    shared_->cancelAction = std::move(cancelAction);
}

void TimerHandle::cancel()
{
    // exchange() returns the old value, so of several racing callers one alone goes on.
    if (!shared_ || shared_->cancelled.exchange(true)) {
        return;
    }
    if (shared_->cancelAction) {
        shared_->cancelAction();
    }
}

} // namespace corvella
