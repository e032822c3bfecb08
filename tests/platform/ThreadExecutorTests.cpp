// The worker's own thread: jobs run off the posting thread, one at a time in
// order, and destruction finishes the queue.

#include <future>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ThreadExecutor.h"

namespace corvella {
namespace {

using ::testing::ElementsAre;

TEST(ThreadExecutor, RunsJobsInOrderOnItsOwnThread)
{
    ThreadExecutor executor;
    std::vector<int> ran;
    std::promise<std::thread::id> jobThread;
    for (int job = 0; job < 5; ++job) {
        executor.post([&ran, job] { ran.push_back(job); });
    }
    executor.post([&] { jobThread.set_value(std::this_thread::get_id()); });

    EXPECT_NE(jobThread.get_future().get(), std::this_thread::get_id());
    EXPECT_THAT(ran, ElementsAre(0, 1, 2, 3, 4));
}

TEST(ThreadExecutor, DestructionFinishesQueuedJobsAndTheJobsTheyPost)
{
    std::vector<int> ran;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        ThreadExecutor executor;
        // Holds the thread so that the others are still queued at destruction.
        executor.post([released] { released.wait(); });
        executor.post([&] {
            ran.push_back(1);
            executor.post([&] { ran.push_back(3); });
        });
        executor.post([&] { ran.push_back(2); });
        release.set_value();
    }

    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

} // namespace
} // namespace corvella
