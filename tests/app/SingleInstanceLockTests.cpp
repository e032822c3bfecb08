/*
 * Checks where the single-instance lock file is placed, that one holder at a time keeps it, and
 * that a folder or file prepared by someone else is refused with a message saying why. The tests
 * use real files in a temporary folder of their own. A lock is held as long as the object in the
 * attempt's optional lives, so the scope of each attempt decides when the next one can succeed.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/SingleInstanceLock.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

// Inputs for the path and the path expected. An empty optional stands for a value that is not set.
struct LockFileCase {
    const char* name;
    std::optional<std::string_view> runtimeFolder;
    std::optional<std::string_view> display;
    const char* expected;
};

class LockFileTest : public ::testing::TestWithParam<LockFileCase> {};

// The cache folder is the same for each row, so it shows up in the result just where the runtime
// folder is absent or relative.
TEST_P(LockFileTest, NamesOneFilePerUserAndDisplay)
{
    const auto& c = GetParam();
    EXPECT_EQ(SingleInstanceLock::lockFile(c.runtimeFolder, c.display, "/home/ada/.cache"),
              std::filesystem::path(c.expected));
}

// Slashes in the display become underscores, so "../../etc/x:0" gives ".._.._etc_x:0", a single
// file name inside the folder. Dots and colons are kept, as in "host.example:10.0", and an absent
// display gives "nodisplay".
INSTANTIATE_TEST_SUITE_P(
    Table, LockFileTest,
    ::testing::Values(
        LockFileCase{"RuntimeFolder", "/run/user/1000", ":0", "/run/user/1000/dev.corvella.Corvella-:0.lock"},
        LockFileCase{"NoRuntimeFolder", std::nullopt, ":1",
                     "/home/ada/.cache/dev.corvella.Corvella/dev.corvella.Corvella-:1.lock"},
        LockFileCase{"RelativeRuntimeFolderIgnored", "run", ":0",
                     "/home/ada/.cache/dev.corvella.Corvella/dev.corvella.Corvella-:0.lock"},
        LockFileCase{"RemoteDisplay", "/run/user/1000", "host.example:10.0",
                     "/run/user/1000/dev.corvella.Corvella-host.example:10.0.lock"},
        LockFileCase{"DisplayCannotLeaveTheFolder", "/run/user/1000", "../../etc/x:0",
                     "/run/user/1000/dev.corvella.Corvella-.._.._etc_x:0.lock"},
        LockFileCase{"NoDisplay", "/run/user/1000", std::nullopt, "/run/user/1000/dev.corvella.Corvella-nodisplay.lock"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class SingleInstanceLockTest : public ::testing::Test {
protected:
    // Removed with its contents at the end of the test. It must stay declared before file, whose
    // initializer reads its path.
    QTemporaryDir folder;
    std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "instance.lock";
};

TEST_F(SingleInstanceLockTest, FirstHolderGetsTheLockAndCreatesTheFile)
{
    // A wait of 0ms still makes one attempt, and failure stays empty when that succeeds.
    const auto attempt = SingleInstanceLock::acquire(file, 0ms);

    EXPECT_TRUE(attempt.lock.has_value());
    EXPECT_TRUE(attempt.failure.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SingleInstanceLockTest, SecondHolderWaitsThenFails)
{
    // Kept alive to the end of the test. The second attempt comes from the same process and must
    // be turned away all the same.
    const auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());

    const auto started = std::chrono::steady_clock::now();
    const auto second = SingleInstanceLock::acquire(file, 200ms);

    EXPECT_FALSE(second.lock.has_value());
    EXPECT_EQ(second.failure, "another instance is already running for this user and display");
    // The steady clock is not moved by changes to the system time, so this shows that the whole
    // wait was used before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
}

TEST_F(SingleInstanceLockTest, SecondHolderGetsTheLockOnceTheFirstLetsGo)
{
    auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());
    // Resetting the optional destroys the lock and thereby releases it, while the main thread is
    // already waiting or about to.
    std::thread release([&first] {
        std::this_thread::sleep_for(100ms);
        first.lock.reset();
    });

    // The 20s are only an upper limit for slow machines; the call should return soon after the
    // release at about 100ms.
    const auto second = SingleInstanceLock::acquire(file, 20s);
    // Joined before the check, as destroying a thread that is still joinable would end the
    // program.
    release.join();

    EXPECT_TRUE(second.lock.has_value());
}

TEST_F(SingleInstanceLockTest, MovedLockStaysHeld)
{
    auto first = SingleInstanceLock::acquire(file, 0ms);
    ASSERT_TRUE(first.lock.has_value());
    const SingleInstanceLock moved = std::move(*first.lock);
    // Destroys the moved-from object, which must no longer release anything: the lock now belongs
    // to moved.
    first.lock.reset();

    EXPECT_FALSE(SingleInstanceLock::acquire(file, 0ms).lock.has_value());
}

// Sets environment variables for its life; nullptr unsets one.
class Environment {
public:
    // Each name is to be listed once, so that the value saved for it is the one from before this
    // object.
    Environment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* previous = std::getenv(name);
            // Copied into a string before set() runs, because the pointer from getenv() may not
            // survive a change to the variable. An empty optional records that it was unset, which
            // is not the same as empty.
            previous_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
            set(name, value);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : previous_) {
            set(name, value ? value->c_str() : nullptr);
        }
    }
    // A copy would restore the variables a second time, at the end of its own life.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void set(const char* name, const char* value)
    {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // The names are kept as pointers, so they have to outlive this object; string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> previous_;
};

// Without a runtime folder the lock lives in a folder of ours in the user's
// cache folder, made private with its missing parents, never in the shared
// temporary folder where another user could take its name first.
TEST_F(SingleInstanceLockTest, WithoutARuntimeFolderTheLockIsMadeInAPrivateFolderOfTheCacheFolder)
{
    const std::filesystem::path home = folder.path().toStdString();
    // A named string, since the first row keeps a pointer into it throughout the loop.
    const std::string cacheHome = (home / "cache").string();
    // An absolute XDG_CACHE_HOME is used as it stands; an unset or relative one falls back to
    // .cache under HOME. The last two rows share that folder, so the third also shows that a
    // private folder left from an earlier run is accepted.
    const struct {
        const char* xdgCacheHome;
        std::filesystem::path cacheFolder;
    } cases[] = {{cacheHome.c_str(), home / "cache"}, {nullptr, home / ".cache"}, {"relative", home / ".cache"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cacheFolder.string());
        // Has to live until the lock is taken, because defaultLockFile() reads the environment at
        // each call.
        const Environment environment{{"XDG_RUNTIME_DIR", nullptr},
                                      {"XDG_CACHE_HOME", row.xdgCacheHome},
                                      {"HOME", home.c_str()},
                                      {"DISPLAY", ":7"}};
        const auto privateFolder = row.cacheFolder / "dev.corvella.Corvella";
        ASSERT_EQ(SingleInstanceLock::defaultLockFile(), privateFolder / "dev.corvella.Corvella-:7.lock");

        // Released at the end of each pass, without which the third row could not take the same
        // file with no wait.
        const auto attempt = SingleInstanceLock::acquire(SingleInstanceLock::defaultLockFile(), 0ms);

        EXPECT_TRUE(attempt.lock.has_value()) << attempt.failure;
        // Both folders were missing at first, so the parent has to be made with owner-only access
        // too, not just the last folder.
        EXPECT_EQ(std::filesystem::status(privateFolder).permissions(), std::filesystem::perms::owner_all);
        EXPECT_EQ(std::filesystem::status(row.cacheFolder).permissions(), std::filesystem::perms::owner_all);
    }
}

// What another program or user could put in the lock's place, and what the
// start then says.
struct PlantedCase {
    const char* name;
    // Called before either path exists, so it has to make the folder itself whenever the problem
    // lies in the file.
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> plant;
    bool inTheFolder;  // the folder is wrong, else the file
    // The end of the failure message, after the path: "the lock folder <path> is not a folder".
    const char* problem;
    bool needsSuperuser = false;
};

class PlantedLockTest : public SingleInstanceLockTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedLockTest, IsRefusedWithWhatIsWrong)
{
    // Changing a file's owner needs privileges, so these rows are skipped in ordinary runs.
    if (GetParam().needsSuperuser && ::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file to another user";
    }
    // Deliberately not created here; the temporary folder above it is the only part that exists.
    const auto lockFolder = std::filesystem::path(folder.path().toStdString()) / "private";
    const auto lockFile = lockFolder / "instance.lock";
    GetParam().plant(lockFolder, lockFile);

    const auto attempt = SingleInstanceLock::acquire(lockFile, 0ms);

    EXPECT_FALSE(attempt.lock.has_value());
    const std::string wrong = GetParam().inTheFolder ? "folder " + lockFolder.string() : "file " + lockFile.string();
    EXPECT_EQ(attempt.failure, "the lock " + wrong + " " + GetParam().problem);
    // A link is never followed to make a file where it points.
    EXPECT_FALSE(std::filesystem::exists(lockFolder / "target"));
}

// The permissions are set in a second step because the mode from create_directory() depends on the
// umask. The result is a folder the lock accepts, which leaves the planted problem as the only
// reason to refuse.
void makeFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// lchown() changes a link itself and not what it points to. A failed assertion leaves only this
// function.
void giveAway(const std::filesystem::path& path)
{
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedLockTest,
    ::testing::Values(
        PlantedCase{"FolderIsAFile", [](const auto& lockFolder, const auto&) { std::ofstream(lockFolder) << ""; },
                    true, "is not a folder"},
        PlantedCase{"FolderIsALink",
                    [](const auto& lockFolder, const auto&) {
                        // The target is a proper private folder, so the refusal can only come from
                        // the link.
                        makeFolder(lockFolder.string() + "-target");
                        std::filesystem::create_directory_symlink(lockFolder.string() + "-target", lockFolder);
                    },
                    true, "is not a folder"},
        PlantedCase{"FolderOpenToOthers",
                    [](const auto& lockFolder, const auto&) {
                        makeFolder(lockFolder);
                        std::filesystem::permissions(lockFolder, std::filesystem::perms::all);
                    },
                    true, "may be written by other users"},
        PlantedCase{"FolderOfAnotherUser",
                    [](const auto& lockFolder, const auto&) {
                        makeFolder(lockFolder);
                        giveAway(lockFolder);
                    },
                    true, "belongs to another user", true},
        PlantedCase{"FileIsAFifo",
                    [](const auto& lockFolder, const auto& lockFile) {
                        makeFolder(lockFolder);
                        // Opening a FIFO can block until its other end is opened, so the refusal
                        // has to come without such a wait.
                        ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0);
                    },
                    false, "is not a regular file"},
        PlantedCase{"FileIsAFolder",
                    [](const auto& lockFolder, const auto& lockFile) {
                        makeFolder(lockFolder);
                        makeFolder(lockFile);
                    },
                    false, "is not a regular file"},
        PlantedCase{"FileIsALink",
                    [](const auto& lockFolder, const auto& lockFile) {
                        makeFolder(lockFolder);
                        // The target does not exist, so a file appearing there would show that the
                        // link was followed.
                        std::filesystem::create_symlink(lockFolder / "target", lockFile);
                    },
                    false, "is a symbolic link"},
        PlantedCase{"FileOfAnotherUser",
                    [](const auto& lockFolder, const auto& lockFile) {
                        makeFolder(lockFolder);
                        std::ofstream(lockFile) << "";
                        // With access open to all, the message must still name the owner as the
                        // problem.
                        std::filesystem::permissions(lockFile, std::filesystem::perms::all);
                        giveAway(lockFile);
                    },
                    false, "belongs to another user", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace corvella
