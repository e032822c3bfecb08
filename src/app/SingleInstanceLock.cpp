#include "app/SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// $XDG_CACHE_HOME when it is absolute, else ".cache" in the home folder
// ($HOME, else the user's entry in the password database).
std::filesystem::path userCacheFolder()
{
    if (const auto cacheHome = environmentValue("XDG_CACHE_HOME"); cacheHome && cacheHome->front() == '/') {
        return std::filesystem::path(*cacheHome);
    }
    if (const auto home = environmentValue("HOME"); home && home->front() == '/') {
        return std::filesystem::path(*home) / ".cache";
    }
    const passwd* user = ::getpwuid(::getuid());
    return std::filesystem::path(user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/") / ".cache";
}

std::string systemError(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (value_ >= 0) {
            ::close(value_);
        }
    }

    int get() const { return value_; }
    int release() { return std::exchange(value_, -1); }

private:
    int value_;
};

// `descriptor` when what it opened (`name`: "folder <path>" or "file
// <path>") is of `type` and ours, with none of the `forbidden` mode bits;
// else -1, with `failure` saying what is wrong and the descriptor closed.
int ownDescriptor(int descriptor, const std::string& name, mode_t type, mode_t forbidden, std::string& failure)
{
    Descriptor opened(descriptor);
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0) {
        failure = systemError("cannot examine the lock " + name, errno);
    } else if ((facts.st_mode & S_IFMT) != type) {
        failure = "the lock " + name + (type == S_IFDIR ? " is not a folder" : " is not a regular file");
    } else if (facts.st_uid != ::getuid()) {
        failure = "the lock " + name + " belongs to another user";
    } else if ((facts.st_mode & forbidden) != 0) {
        failure = "the lock " + name + " may be written by other users";
    } else {
        return opened.release();
    }
    return -1;
}

// Makes `folder` and its missing parents, each mode 0700; true when it is
// there.
bool makeFolders(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        return true;
    }
    const std::filesystem::path parent = folder.parent_path();
    return errno == ENOENT && parent != folder && makeFolders(parent)
        && (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
}

// The folder that holds the lock file, opened, made (mode 0700) when it is
// missing. It must be a folder of ours that no one else may write to: in a
// shared folder another user could otherwise put files of theirs in the
// lock's place. -1 and `failure` set when it is not.
int openLockFolder(const std::filesystem::path& folder, std::string& failure)
{
    const std::string name = "folder " + folder.string();
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(folder.c_str(), flags);
    if (descriptor < 0 && errno == ENOENT && makeFolders(folder)) {
        descriptor = ::open(folder.c_str(), flags);
    }
    if (descriptor < 0) {
        failure = errno == ENOTDIR || errno == ELOOP ? "the lock " + name + " is not a folder"
                                                     : systemError("cannot open the lock " + name, errno);
        return -1;
    }
    return ownDescriptor(descriptor, name, S_IFDIR, S_IWGRP | S_IWOTH, failure);
}

// The lock file in its folder, opened, made when it is missing. It must be a
// regular file of ours: a FIFO, a folder or a link is never taken for it.
// -1 and `failure` set when it is not.
int openLockFile(int folder, const std::filesystem::path& file, std::string& failure)
{
    const std::string name = "file " + file.string();
    const int descriptor = ::openat(folder, file.filename().c_str(),
                                    O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        failure = errno == ELOOP ? "the lock " + name + " is a symbolic link"
            : errno == EISDIR    ? "the lock " + name + " is not a regular file"
                                 : systemError("cannot open the lock " + name, errno);
        return -1;
    }
    return ownDescriptor(descriptor, name, S_IFREG, 0, failure);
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
                                                   std::optional<std::string_view> display,
                                                   const std::filesystem::path& cacheFolder)
{
    const std::string identifier(applicationIdentifier);
    const std::string displayPart = fileNamePart(display.value_or(""));
    const std::string fileName = identifier + "-" + displayPart + ".lock";
    if (runtimeFolder && std::filesystem::path(*runtimeFolder).is_absolute()) {
        return std::filesystem::path(*runtimeFolder) / fileName;
    }
    return cacheFolder / identifier / fileName;
}

std::filesystem::path SingleInstanceLock::defaultLockFile()
{
    return lockFile(environmentValue("XDG_RUNTIME_DIR"), environmentValue("DISPLAY"), userCacheFolder());
}

SingleInstanceLock::Attempt SingleInstanceLock::acquire(const std::filesystem::path& file,
                                                        std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string failure;
    const Descriptor folder(openLockFolder(file.parent_path(), failure));
    if (folder.get() < 0) {
        return {std::nullopt, failure};
    }
    const int descriptor = openLockFile(folder.get(), file, failure);
    if (descriptor < 0) {
        return {std::nullopt, failure};
    }
    const int error = lockUntil(descriptor, deadline);
    if (error == 0) {
        return {SingleInstanceLock(descriptor), {}};
    }
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
        return {std::nullopt, "another instance is already running for this user and display"};
    }
    return {std::nullopt, systemError("cannot lock " + file.string(), error)};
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
