#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvella {

// The folder a preview run writes into, as given on the command line:
// resolved against the current directory and created with its parents when
// missing (an existing one is reused). An empty argument names no folder.
class PreviewOutputDirectory {
public:
    explicit PreviewOutputDirectory(std::string_view argument);

    // Absolute, without "." components, repeated or trailing slashes.
    const std::filesystem::path& path() const { return path_; }
    // Why the folder cannot be written into; none when it is there.
    const std::optional<std::string>& failure() const { return failure_; }
    // The path of a file of that name in it.
    QString filePath(std::string_view fileName) const;

private:
    std::filesystem::path path_;
    std::optional<std::string> failure_;
};

} // namespace corvella
