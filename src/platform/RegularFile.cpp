#include "platform/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvella {

namespace {

bool isSmallRegularFile(const struct stat& facts, std::size_t maximumSize)
{
    return S_ISREG(facts.st_mode) && facts.st_size >= 0 && static_cast<std::size_t>(facts.st_size) <= maximumSize;
}

// Reads to the end; none on an error or once the file has grown past
// `maximumSize` since it was checked.
std::optional<std::string> readToEnd(int descriptor, std::size_t maximumSize)
{
    std::string contents;
    char buffer[16384];
    while (true) {
        const auto count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            return contents;
        }
        if (contents.size() + static_cast<std::size_t>(count) > maximumSize) {
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maximumSize)
{
    // Checked before opening, since opening a device alone can act on it, and
    // again on the open descriptor, since the name may have been replaced in
    // between; without blocking, as that replacement may be a FIFO.
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0 || !isSmallRegularFile(facts, maximumSize)) {
        return std::nullopt;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> contents;
    if (::fstat(descriptor, &facts) == 0 && isSmallRegularFile(facts, maximumSize)) {
        contents = readToEnd(descriptor, maximumSize);
    }
    ::close(descriptor);
    return contents;
}

} // namespace corvella
