#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Executor.h"

namespace corvella {

// An Executor with one thread of its own, running posted jobs one at a time in
// the order posted. Destruction finishes the queued jobs (and those they post)
// and then joins the thread; once it has begun, only those jobs may post.
class ThreadExecutor final : public Executor {
public:
    ThreadExecutor();
    ~ThreadExecutor() override;
    ThreadExecutor(const ThreadExecutor&) = delete;
    ThreadExecutor& operator=(const ThreadExecutor&) = delete;

    void post(Job job) override;

private:
    void runJobs();

    std::mutex mutex_;
    std::condition_variable jobsChanged_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    // Last, so the queue exists before the thread starts.
    std::thread thread_;
};

} // namespace corvella
