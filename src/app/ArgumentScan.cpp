/*
 * Turns the raw command line into string views and looks among them for the preview flag and its
 * directory.
 */
#include "app/ArgumentScan.h"

namespace corvella {

// The views borrow the characters of argv, which must outlive them and any directory picked from
// them.
std::vector<std::string_view> argumentList(int argc, const char* const* argv)
{
    std::vector<std::string_view> arguments;
    for (int index = 0; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    return arguments;
}

std::optional<std::string_view> previewOutputDirectory(std::span<const std::string_view> arguments)
{
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (arguments[index] != renderPreviewFlag) {
            continue;
        }
        if (index + 1 < arguments.size()) {
            return arguments[index + 1];
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace corvella
