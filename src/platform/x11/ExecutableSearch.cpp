/*
 * Resolves a program name to a path by probing the file system, folder by folder from left to
 * right, and stops at the first hit.
 */
#include "platform/x11/ExecutableSearch.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace corvella::x11 {

namespace {

bool isExecutableFile(const std::string& path)
{
    // With an error_code a path that cannot be examined counts as no match instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> findExecutable(std::string_view program, std::string_view searchPath)
{
    if (program.empty()) {
        return std::nullopt;
    }
    if (program.find('/') != std::string_view::npos) {
        std::string path(program);
        if (program.front() == '/' && isExecutableFile(path)) {
            return path;
        }
        return std::nullopt;
    }
    while (!searchPath.empty()) {
        const auto separator = searchPath.find(':');
        const auto folder = searchPath.substr(0, separator);
        if (!folder.empty()) {
            std::string candidate = std::string(folder) + "/" + std::string(program);
            if (isExecutableFile(candidate)) {
                return candidate;
            }
        }
        // The last element has no separator: npos + 1 would wrap to 0 and leave the same text to
        // be searched forever.
        searchPath = separator == std::string_view::npos ? std::string_view{} : searchPath.substr(separator + 1);
    }
    return std::nullopt;
}

} // namespace corvella::x11
