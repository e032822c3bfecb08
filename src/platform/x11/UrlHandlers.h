#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which application opens a URL: the x-scheme-handler associations of the
// XDG mimeapps.list files.

namespace corvella::x11 {

namespace UrlHandlers {

// "x-scheme-handler/https" or "x-scheme-handler/http" for a URL we open: the
// scheme https or http in any case, "//" and something after it, and no
// control character anywhere. None for every other text.
std::optional<std::string> handlerMimeType(std::string_view url);

// The desktop-file ids (without ".desktop", as the index keeps them) the files
// name for a MIME type, best first, each once:
// [Default Applications] of every file in the given order, then
// [Added Associations] of every file in that order. Missing or unreadable
// files are skipped. Read at each call: the files are small and a changed
// default applies at once.
std::vector<std::string> candidates(const std::vector<std::filesystem::path>& mimeappsFiles,
                                    std::string_view mimeType);

} // namespace UrlHandlers

} // namespace corvella::x11
