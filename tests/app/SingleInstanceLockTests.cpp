#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "app/SingleInstanceLock.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

struct LockFileCase {
    const char* name;
    std::optional<std::string_view> runtimeFolder;
    std::optional<std::string_view> display;
    const char* expected;
};

class LockFileTest : public ::testing::TestWithParam<LockFileCase> {};

TEST_P(LockFileTest, NamesOneFilePerUserAndDisplay)
{
    const auto& c = GetParam();
    EXPECT_EQ(SingleInstanceLock::lockFile(c.runtimeFolder, c.display, 1000, "/tmp"), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LockFileTest,
    ::testing::Values(
        LockFileCase{"RuntimeFolder", "/run/user/1000", ":0", "/run/user/1000/dev.corvella.Corvella-:0.lock"},
        LockFileCase{"NoRuntimeFolder", std::nullopt, ":1", "/tmp/dev.corvella.Corvella-1000-:1.lock"},
        LockFileCase{"RelativeRuntimeFolderIgnored", "run", ":0", "/tmp/dev.corvella.Corvella-1000-:0.lock"},
        LockFileCase{"RemoteDisplay", "/run/user/1000", "host.example:10.0",
                     "/run/user/1000/dev.corvella.Corvella-host.example:10.0.lock"},
        LockFileCase{"DisplayCannotLeaveTheFolder", "/run/user/1000", "../../etc/x:0",
                     "/run/user/1000/dev.corvella.Corvella-.._.._etc_x:0.lock"},
        LockFileCase{"NoDisplay", "/run/user/1000", std::nullopt, "/run/user/1000/dev.corvella.Corvella-nodisplay.lock"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class SingleInstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "instance.lock";
};

TEST_F(SingleInstanceLockTest, FirstHolderGetsTheLockAndCreatesTheFile)
{
    const auto attempt = SingleInstanceLock::acquire(file, 0ms);

    EXPECT_TRUE(attempt.lock.has_value());
    EXPECT_TRUE(attempt.failure.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SingleInstanceLockTest, SecondHolderWaitsThenFails)
{
    const auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());

    const auto started = std::chrono::steady_clock::now();
    const auto second = SingleInstanceLock::acquire(file, 200ms);

    EXPECT_FALSE(second.lock.has_value());
    EXPECT_EQ(second.failure, "another instance is already running for this user and display");
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
}

TEST_F(SingleInstanceLockTest, SecondHolderGetsTheLockOnceTheFirstLetsGo)
{
    auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());
    std::thread release([&first] {
        std::this_thread::sleep_for(100ms);
        first.lock.reset();
    });

    const auto second = SingleInstanceLock::acquire(file, 20s);
    release.join();

    EXPECT_TRUE(second.lock.has_value());
}

TEST_F(SingleInstanceLockTest, MovedLockStaysHeld)
{
    auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());
    const SingleInstanceLock moved = std::move(*first.lock);
    first.lock.reset();

    EXPECT_FALSE(SingleInstanceLock::acquire(file, 0ms).lock.has_value());
}

TEST_F(SingleInstanceLockTest, SymbolicLinkIsNotFollowed)
{
    const auto target = std::filesystem::path(folder.path().toStdString()) / "target";
    std::filesystem::create_symlink(target, file);

    const auto attempt = SingleInstanceLock::acquire(file, 0ms);

    EXPECT_FALSE(attempt.lock.has_value());
    EXPECT_NE(attempt.failure.find("cannot open the lock file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
} // namespace corvella
