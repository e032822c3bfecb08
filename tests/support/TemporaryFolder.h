#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvella::x11::testing {

// A fresh folder under the temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a file, creating its folders.
void writeFile(const std::filesystem::path& path, std::string_view text);
// Writes a file with execute permission.
void writeExecutable(const std::filesystem::path& path, std::string_view text);
std::string readFile(const std::filesystem::path& path);

} // namespace corvella::x11::testing
