#pragma once

#include <functional>

namespace corvella {

// Where the window worker's jobs run: one at a time, in the order posted, on
// the executor's own thread. The worker's results go back to the main thread
// by other means (a queued call); the executor only runs jobs.
class Executor {
public:
    using Job = std::function<void()>;

    virtual ~Executor() = default;

    // Any thread. Queues the job and returns without running it.
    virtual void post(Job job) = 0;
};

} // namespace corvella
