#include "platform/FileReplacement.h"

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvella::FileReplacement {

namespace {

constexpr std::string_view suffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffixLength = 6;
constexpr int creationAttempts = 100;

std::string errorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// A symbolic link is replaced at the file it points to (settings kept in a
// folder of dotfiles, say), where the temporary file must also go: a rename
// cannot cross file systems.
std::filesystem::path resolved(const std::filesystem::path& target)
{
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, so a first write resolves
    // too.
    auto path = std::filesystem::weakly_canonical(target, error);
    return error ? target : path;
}

bool writeAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const auto written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            // A signal arrived before any byte was written, so the same bytes are tried again.
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                // A write that returns 0 sets no errno, but the caller builds its message from it.
                errno = EIO;
            }
            return false;
        }
        // One write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a new temporary file beside `target` and opens it for writing;
// `name` receives its path. -1 with errno set on failure.
int createTemporary(const std::filesystem::path& target, std::string& name)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, suffixCharacters.size() - 1);
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        name = target.string() + ".";
        for (std::size_t index = 0; index < suffixLength; ++index) {
            name += suffixCharacters[pick(random)];
        }
        // O_EXCL makes the call fail when the name exists, even as a symbolic link, so no existing
        // file is opened here.
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Only a name clash is worth another suffix; any other error goes straight to the caller.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

bool isTemporaryName(std::string_view candidate, std::string_view targetName)
{
    // For "a.conf" a candidate must have 6 + 1 + 6 = 13 characters, as "a.conf.x7Kq2Z" has.
    // Testing the length first keeps the index of the dot in range.
    if (candidate.size() != targetName.size() + 1 + suffixLength || !candidate.starts_with(targetName)
        || candidate[targetName.size()] != '.') {
        return false;
    }
    return candidate.substr(targetName.size() + 1).find_first_not_of(suffixCharacters) == std::string_view::npos;
}

} // namespace

std::optional<std::string> replace(const std::filesystem::path& target, std::string_view contents,
                                   std::optional<mode_t> permissions)
{
    const std::filesystem::path file = resolved(target);
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        // A FIFO or a device in the file's place is not ours to replace.
        if (!S_ISREG(existing.st_mode)) {
            return std::string("it is not a regular file");
        }
        if (::access(file.c_str(), W_OK) != 0) {
            return errorText(errno);
        }
        if (!permissions) {
            permissions = existing.st_mode & 07777;
        }
    }
    std::string temporary;
    const int descriptor = createTemporary(file, temporary);
    if (descriptor < 0) {
        return errorText(errno);
    }
    bool written = (!permissions || ::fchmod(descriptor, *permissions) == 0) && writeAll(descriptor, contents)
        && ::fsync(descriptor) == 0;
    int error = errno;
    // A file system may report a failed write only when the file is closed.
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return errorText(error);
    }
    return std::nullopt;
}

void removeStaleTemporaries(const std::filesystem::path& target, std::chrono::seconds age)
{
    const std::filesystem::path file = resolved(target);
    const std::string targetName = file.filename().string();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(file.parent_path(), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // Kept apart from `error`, which ends the loop: trouble with one entry, such as a file
        // that has just vanished, only skips that entry.
        std::error_code ignored;
        if (!isTemporaryName(entry->path().filename().string(), targetName)
            || entry->symlink_status(ignored).type() != std::filesystem::file_type::regular) {
            continue;
        }
        const auto modified = entry->last_write_time(ignored);
        if (!ignored && now - modified >= age) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

} // namespace corvella::FileReplacement
