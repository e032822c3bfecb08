/*
 * Turns the folder argument into an absolute path, creates the folder, and keeps the outcome as a
 * path and an optional failure text. The constructor does the work and stops at the first step
 * that fails, so a caller checks failure() before using filePath().
 */
#include "ui/preview/PreviewOutputDirectory.h"

#include <QFile>

#include <system_error>

namespace corvella {

namespace {

// ".." stays: lexically dropping it would leave a different folder than the
// system reaches when a component before it is a symbolic link.
std::filesystem::path withoutDotComponents(const std::filesystem::path& path)
{
    std::filesystem::path result;
    for (const std::filesystem::path& component : path) {
        // Iterating a path yields an empty component for a trailing slash, so "/a/./b/" comes out
        // as "/a/b".
        if (!component.empty() && component != ".") {
            result /= component;
        }
    }
    return result;
}

std::optional<std::string> created(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Checks what is really at the path: something other than a folder becomes an error, while a
    // failed check keeps its own reason in error.
    if (!error && !std::filesystem::is_directory(path, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        return "could not create " + path.string() + ": " + error.message();
    }
    return std::nullopt;
}

} // namespace

PreviewOutputDirectory::PreviewOutputDirectory(std::string_view argument)
{
    if (argument.empty()) {
        failure_ = "no preview folder was given: the argument after --render-preview is empty";
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(argument), error);
    if (error) {
        path_ = std::filesystem::path(argument);
        failure_ = "could not resolve " + std::string(argument) + ": " + error.message();
        return;
    }
    path_ = withoutDotComponents(absolute);
    failure_ = created(path_);
}

QString PreviewOutputDirectory::filePath(std::string_view fileName) const
{
    return QFile::decodeName((path_ / std::filesystem::path(fileName)).c_str());
}

} // namespace corvella
