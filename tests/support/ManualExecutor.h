#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/Executor.h"

namespace corvella {

// An Executor for tests: jobs wait until the test runs them, on the test's
// own thread, in the order posted. Posting is safe from any thread.
class ManualExecutor final : public Executor {
public:
    ManualExecutor() = default;
    ManualExecutor(const ManualExecutor&) = delete;
    ManualExecutor& operator=(const ManualExecutor&) = delete;

    void post(Job job) override;

    // Runs the oldest waiting job; false when none was waiting.
    bool runNext();
    // Runs jobs until none is waiting, including those posted meanwhile;
    // returns how many ran.
    std::size_t drain();

private:
    std::mutex mutex_;
    std::deque<Job> jobs_;
};

} // namespace corvella
