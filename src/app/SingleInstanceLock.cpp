#include "app/SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/ApplicationIdentifier.h"

namespace corvella {

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(50);

// DISPLAY comes from the environment: only characters that cannot leave the
// folder or confuse a shell reach the file name.
std::string fileNamePart(std::string_view display)
{
    std::string part;
    for (const char c : display) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == ':' || c == '-' || c == '_';
        part += safe ? c : '_';
    }
    return part.empty() ? "nodisplay" : part;
}

std::optional<std::string_view> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string_view(value);
}

std::string systemError(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Tries the lock until it is taken, the deadline passes or a real error comes.
// Returns 0 when taken, else the errno of the last attempt.
int lockUntil(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    while (true) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            return error;
        }
        std::this_thread::sleep_for(retryInterval);
    }
}

} // namespace

std::filesystem::path SingleInstanceLock::lockFile(std::optional<std::string_view> runtimeFolder,
                                                   std::optional<std::string_view> display, uid_t uid,
                                                   const std::filesystem::path& temporaryFolder)
{
    const std::string identifier(applicationIdentifier);
    const std::string displayPart = fileNamePart(display.value_or(""));
    if (runtimeFolder && std::filesystem::path(*runtimeFolder).is_absolute()) {
        return std::filesystem::path(*runtimeFolder) / (identifier + "-" + displayPart + ".lock");
    }
    return temporaryFolder / (identifier + "-" + std::to_string(uid) + "-" + displayPart + ".lock");
}

std::filesystem::path SingleInstanceLock::defaultLockFile()
{
    std::error_code ignored;
    auto temporaryFolder = std::filesystem::temp_directory_path(ignored);
    if (temporaryFolder.empty()) {
        temporaryFolder = "/tmp";
    }
    return lockFile(environmentValue("XDG_RUNTIME_DIR"), environmentValue("DISPLAY"), ::getuid(), temporaryFolder);
}

SingleInstanceLock::Attempt SingleInstanceLock::acquire(const std::filesystem::path& file,
                                                        std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // No symbolic link is followed: in a shared temporary folder another user
    // could otherwise point the name at a file of ours.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return {std::nullopt, systemError(("cannot open the lock file " + file.string()).c_str(), errno)};
    }
    const int error = lockUntil(descriptor, deadline);
    if (error == 0) {
        return {SingleInstanceLock(descriptor), {}};
    }
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
        return {std::nullopt, "another instance is already running for this user and display"};
    }
    return {std::nullopt, systemError(("cannot lock " + file.string()).c_str(), error)};
}

SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

SingleInstanceLock& SingleInstanceLock::operator=(SingleInstanceLock&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace corvella
