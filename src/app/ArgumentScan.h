#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace corvella {

// The flag that selects the preview mode when a further argument follows it.
inline constexpr std::string_view renderPreviewFlag = "--render-preview";

// The command line as views, the program path first.
std::vector<std::string_view> argumentList(int argc, const char* const* argv);

// Walks the arguments from the first (the program path included): at the
// first "--render-preview" the preview mode is chosen with the argument that
// follows it as the output directory; when the flag is the last argument the
// scan stops and the program starts normally (none). Other arguments are
// ignored.
std::optional<std::string_view> previewOutputDirectory(std::span<const std::string_view> arguments);

} // namespace corvella
