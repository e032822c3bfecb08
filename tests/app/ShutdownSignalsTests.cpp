/*
 * Raises real signals in the test process and checks that ShutdownSignals turns them into one call
 * made from the event loop, and that its destruction restores the default action. The object must
 * exist before a signal is raised, since the default action of SIGTERM and SIGINT ends the
 * process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>

#include "EventLoopWait.h"
#include "app/ShutdownSignals.h"

namespace corvella {
namespace {

class ShutdownSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(ShutdownSignalsTest, SignalBecomesOneCallFromTheLoop)
{
    int requests = 0;
    const ShutdownSignals signals([&requests] { ++requests; });
    ASSERT_TRUE(signals.installed());

    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_EQ(requests, 0);  // the handler only wrote to the pipe

    EXPECT_TRUE(runEventLoopUntil([&requests] { return requests == 1; }));
}

TEST_P(ShutdownSignalsTest, SeveralSignalsBeforeTheLoopRunsCallOnce)
{
    int requests = 0;
    const ShutdownSignals signals([&requests] { ++requests; });

    ASSERT_EQ(std::raise(GetParam()), 0);
    ASSERT_EQ(std::raise(GetParam()), 0);
    ASSERT_TRUE(runEventLoopUntil([&requests] { return requests > 0; }));
    // Both signals' bytes were in the pipe when the loop first read it.
    QCoreApplication::processEvents();

    EXPECT_EQ(requests, 1);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, ShutdownSignalsTest, ::testing::Values(SIGTERM, SIGINT));

TEST(ShutdownSignalsDefaultsTest, DestructionRestoresTheDefaultAction)
{
    {
        const ShutdownSignals signals([] {});
    }
    // With a null new action, sigaction() changes nothing and only reports the current one.
    struct sigaction current = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &current), 0);

    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

} // namespace
} // namespace corvella
