#include "ManualExecutor.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace corvella {
namespace {

using Runs = std::vector<std::string>;

TEST(ManualExecutor, RunsJobsOnlyWhenAskedInPostingOrder)
{
    ManualExecutor executor;
    Runs runs;
    for (const auto* name : {"a", "b", "c"}) {
        executor.post([&runs, name] { runs.emplace_back(name); });
    }
    EXPECT_TRUE(runs.empty());

    EXPECT_TRUE(executor.runNext());
    EXPECT_EQ(runs, (Runs{"a"}));
    EXPECT_EQ(executor.drain(), 2u);
    EXPECT_EQ(runs, (Runs{"a", "b", "c"}));

    EXPECT_FALSE(executor.runNext());
    EXPECT_EQ(executor.drain(), 0u);
}

TEST(ManualExecutor, JobsPostedWhileDrainingRunInTheSameDrainAfterEarlierOnes)
{
    ManualExecutor executor;
    Runs runs;
    executor.post([&] {
        runs.emplace_back("first");
        executor.post([&] { runs.emplace_back("posted by first"); });
    });
    executor.post([&] { runs.emplace_back("second"); });

    EXPECT_EQ(executor.drain(), 3u);
    EXPECT_EQ(runs, (Runs{"first", "second", "posted by first"}));
}

TEST(ManualExecutor, AcceptsJobsFromSeveralThreadsAtOnce)
{
    ManualExecutor executor;
    int ran = 0;
    const auto postMany = [&] {
        for (int i = 0; i < 1000; ++i) {
            executor.post([&ran] { ++ran; });
        }
    };
    std::thread one(postMany);
    std::thread other(postMany);
    one.join();
    other.join();

    EXPECT_EQ(executor.drain(), 2000u);
    EXPECT_EQ(ran, 2000);
}

} // namespace
} // namespace corvella
