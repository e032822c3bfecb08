#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// An exclusive lock on a file, held for the life of this object, that keeps a
// second instance from running for the same user and X display. The lock goes
// with the descriptor, so a crashed instance never leaves it held.
class SingleInstanceLock {
public:
    struct Attempt;

    // The lock file "<identifier>-<display>.lock" in the runtime folder, or,
    // without one, in our own folder "<identifier>" of the user's cache
    // folder, which no other user can make first (as anyone can in the
    // shared temporary folder). A display name is reduced to characters safe
    // in a file name.
    static std::filesystem::path lockFile(std::optional<std::string_view> runtimeFolder,
                                          std::optional<std::string_view> display,
                                          const std::filesystem::path& cacheFolder);
    // lockFile for this process: $XDG_RUNTIME_DIR, $DISPLAY, and the cache
    // folder $XDG_CACHE_HOME, else ~/.cache.
    static std::filesystem::path defaultLockFile();

    // Takes the lock on `file`, creating it (and its folder, with missing
    // parents, mode 0700) when missing, and waits up to `timeout` while
    // another holder has it. The folder must be ours and closed to others'
    // writes, the file a regular file of ours; otherwise the failure says
    // what is wrong.
    static Attempt acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout);

    SingleInstanceLock(SingleInstanceLock&& other) noexcept;
    SingleInstanceLock& operator=(SingleInstanceLock&& other) noexcept;
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    ~SingleInstanceLock();

private:
    explicit SingleInstanceLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// The lock, or why there is none: one line for the user.
struct SingleInstanceLock::Attempt {
    std::optional<SingleInstanceLock> lock;
    std::string failure;
};

} // namespace corvella
