#include <gtest/gtest.h>

#include <QCoreApplication>

#include <variant>

#include "app/UpdateChecker.h"

namespace corvella {
namespace {

TEST(UpdateCheckerTest, StartsIdleWithoutCallback)
{
    const UpdateChecker checker;

    EXPECT_TRUE(std::holds_alternative<UpdateCheckStatus::Idle>(checker.status().state));
    EXPECT_FALSE(checker.onStatusChange);
}

TEST(UpdateCheckerTest, RunningVersionIsTheApplicationVersionElseOneZeroZero)
{
    const QString saved = QCoreApplication::applicationVersion();

    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    EXPECT_EQ(UpdateChecker::runningVersion(), "2.3.4");
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(UpdateChecker::runningVersion(), "1.0.0");

    QCoreApplication::setApplicationVersion(saved);
}

} // namespace
} // namespace corvella
