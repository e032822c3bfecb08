/*
 * Passes jobs through a mutex-guarded queue to one owned thread, which sleeps on a condition
 * variable while there is nothing to do.
 */
#include "platform/ThreadExecutor.h"

#include <utility>

namespace corvella {

ThreadExecutor::ThreadExecutor()
    : thread_([this] { runJobs(); })
{
}

ThreadExecutor::~ThreadExecutor()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobsChanged_.notify_one();
    thread_.join();
}

void ThreadExecutor::post(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    jobsChanged_.notify_one();
}

void ThreadExecutor::runJobs()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobsChanged_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tests the queue rather than stopping_, so jobs still queued at destruction run first
            // and the thread ends once none is left.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Outside the lock, so the job may post more work.
        job();
    }
}

} // namespace corvella
