#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace corvella {

// The contents of a file that another program's data names (a desktop entry,
// an icon, an icon theme's index): none unless it is a regular file (a link
// to one counts) of at most `maximumSize` bytes that we may read. A FIFO, a
// device or a directory is never opened for reading, so no such file can
// block the caller or feed it without end.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maximumSize);

} // namespace corvella
