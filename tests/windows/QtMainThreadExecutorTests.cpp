// Jobs posted from another thread run on the Qt main thread, in order.

#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "windows/QtMainThreadExecutor.h"

namespace corvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(QtMainThreadExecutor, RunsJobsFromAnyThreadOnTheMainThreadInOrder)
{
    QtMainThreadExecutor executor;
    std::vector<int> ran;
    std::vector<QThread*> threads;
    std::thread poster([&] {
        for (int job = 0; job < 3; ++job) {
            // job is captured by value because the loop and its thread have ended by the time the
            // jobs run.
            executor.post([&, job] {
                ran.push_back(job);
                threads.push_back(QThread::currentThread());
            });
        }
    });
    // Joining first means that all three jobs are posted before the main thread handles events, so
    // the empty list shows that post only queues them.
    poster.join();
    EXPECT_THAT(ran, IsEmpty());

    QCoreApplication::processEvents();

    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_THAT(threads, ElementsAre(QCoreApplication::instance()->thread(), QCoreApplication::instance()->thread(),
                                     QCoreApplication::instance()->thread()));
}

TEST(QtMainThreadExecutor, DropsJobsStillWaitingWhenDestroyed)
{
    bool ran = false;
    {
        QtMainThreadExecutor executor;
        // ran is declared outside the executor's scope, so a job that ran late would show up in
        // the check.
        executor.post([&] { ran = true; });
    }

    QCoreApplication::processEvents();

    EXPECT_FALSE(ran);
}

} // namespace
} // namespace corvella
