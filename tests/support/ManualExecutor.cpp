#include "ManualExecutor.h"

#include <utility>

namespace corvella {

void ManualExecutor::post(Job job)
{
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

bool ManualExecutor::runNext()
{
    Job job;
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty()) {
            return false;
        }
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // Run outside the lock, so the job may post more work.
    job();
    return true;
}

std::size_t ManualExecutor::drain()
{
    std::size_t ran = 0;
    while (runNext()) {
        ++ran;
    }
    return ran;
}

} // namespace corvella
