/*
 * Finds the applications that may open a web link in two steps: the URL is turned into the MIME
 * type of its scheme, and that type is looked up in the given association files. The order of the
 * resulting ids carries the preference, so they are appended and not sorted.
 */
#include "platform/x11/UrlHandlers.h"

#include <algorithm>

#include "platform/x11/AsciiCase.h"
#include "platform/DesktopKeyFile.h"

namespace corvella::x11::UrlHandlers {

namespace {

bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char character) {
        // As signed values, bytes from 0x80 up would be negative and count as control characters.
        const auto code = static_cast<unsigned char>(character);
        return code < 0x20 || code == 0x7f;
    });
}

constexpr std::string_view desktopSuffix = ".desktop";

// The lists name files ("firefox.desktop"); the index knows them by id.
void appendNew(std::vector<std::string>& ids, const std::vector<std::string>& fileNames)
{
    for (const auto& fileName : fileNames) {
        // A bare ".desktop" is refused too, as it would leave an empty id.
        if (fileName.size() <= desktopSuffix.size() || !fileName.ends_with(desktopSuffix)) {
            continue;
        }
        auto id = fileName.substr(0, fileName.size() - desktopSuffix.size());
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    }
}

} // namespace

std::optional<std::string> handlerMimeType(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || hasControlCharacter(url)) {
        return std::nullopt;
    }
    const auto scheme = lowerAscii(url.substr(0, colon));
    const auto rest = url.substr(colon + 1);
    if ((scheme != "https" && scheme != "http") || !rest.starts_with("//") || rest.size() == 2) {
        return std::nullopt;
    }
    return "x-scheme-handler/" + scheme;
}

std::vector<std::string> candidates(const std::vector<std::filesystem::path>& mimeappsFiles,
                                    std::string_view mimeType)
{
    // Parsed once up front, because each file is consulted for both groups.
    std::vector<DesktopKeyFile> files;
    for (const auto& path : mimeappsFiles) {
        if (auto file = DesktopKeyFile::read(path)) {
            files.push_back(std::move(*file));
        }
    }
    std::vector<std::string> ids;
    for (const std::string_view group : {"Default Applications", "Added Associations"}) {
        for (const auto& file : files) {
            appendNew(ids, file.listValue(group, mimeType));
        }
    }
    return ids;
}

} // namespace corvella::x11::UrlHandlers
