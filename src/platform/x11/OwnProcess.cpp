/*
 * Reads our executable's path and arguments from /proc/self; the command line needs both, or there
 * is none.
 */
#include "platform/x11/OwnProcess.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace corvella::x11 {

std::optional<std::string> ownExecutablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !path.is_absolute()) {
        return std::nullopt;
    }
    return path.string();
}

std::optional<CommandLine> ownCommandLine()
{
    auto executable = ownExecutablePath();
    std::ifstream stream("/proc/self/cmdline", std::ios::binary);
    if (!executable || !stream) {
        return std::nullopt;
    }
    // Read to the end of the stream, as files in /proc report no useful size.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    CommandLine commandLine{std::move(*executable), {}};
    // Arguments end with a null character each.
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\0', start);
        // "app\0\0x\0" gives "app", "" and "x": empty arguments are kept. Without a final null,
        // the count reaches past the end and substr takes the rest.
        commandLine.arguments.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    if (commandLine.arguments.empty()) {
        return std::nullopt;
    }
    return commandLine;
}

} // namespace corvella::x11
