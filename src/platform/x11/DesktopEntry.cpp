/*
 * Builds a DesktopEntry from a key file and derives entry ids from file paths.
 * readApplicationEntry parses the file, lets applicationEntry check and copy the values, and then
 * drops the entry if its TryExec program is not found.
 */
#include "platform/x11/DesktopEntry.h"

#include "platform/x11/ExecutableSearch.h"

namespace corvella::x11 {

namespace {

constexpr std::string_view entryGroup = "Desktop Entry";
constexpr std::string_view desktopSuffix = ".desktop";

// Treats an empty value like a missing one, so an empty Name rejects the entry while an empty
// TryExec sets no condition.
std::optional<std::string> nonEmpty(std::optional<std::string> value)
{
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<DesktopEntry> applicationEntry(const DesktopKeyFile& file, std::string id, std::string path)
{
    // Comparing with an optional makes a missing Type unequal, so it is rejected like a wrong one.
    if (file.rawValue(entryGroup, "Type") != std::optional<std::string_view>("Application")
        || file.booleanValue(entryGroup, "Hidden")) {
        return std::nullopt;
    }
    auto name = nonEmpty(file.stringValue(entryGroup, "Name"));
    auto exec = nonEmpty(file.stringValue(entryGroup, "Exec"));
    if (!name || !exec) {
        return std::nullopt;
    }
    DesktopEntry entry;
    entry.id = std::move(id);
    entry.path = std::move(path);
    entry.name = std::move(*name);
    entry.exec = std::move(*exec);
    entry.tryExec = nonEmpty(file.stringValue(entryGroup, "TryExec"));
    entry.icon = nonEmpty(file.stringValue(entryGroup, "Icon"));
    entry.startupWMClass = nonEmpty(file.stringValue(entryGroup, "StartupWMClass"));
    entry.noDisplay = file.booleanValue(entryGroup, "NoDisplay");
    return entry;
}

std::optional<DesktopEntry> readApplicationEntry(const std::filesystem::path& file, std::string id,
                                                 std::string_view searchPath)
{
    const auto keyFile = DesktopKeyFile::read(file);
    if (!keyFile) {
        return std::nullopt;
    }
    auto entry = applicationEntry(*keyFile, std::move(id), file.string());
    if (entry && entry->tryExec && !findExecutable(*entry->tryExec, searchPath)) {
        return std::nullopt;
    }
    return entry;
}

std::optional<std::string> desktopFileId(const std::filesystem::path& relativePath)
{
    const std::string fileName = relativePath.filename().string();
    // With "<=", a file named just ".desktop" is refused, since its id would be empty.
    if (relativePath.is_absolute() || fileName.size() <= desktopSuffix.size() || !fileName.ends_with(desktopSuffix)) {
        return std::nullopt;
    }
    // The suffix is cut from the whole relative path, so subfolders become part of the id:
    // "kde/foo.desktop" gives "kde-foo".
    std::string text = relativePath.generic_string();
    text.resize(text.size() - desktopSuffix.size());
    for (char& character : text) {
        if (character == '/') {
            character = '-';
        }
    }
    return text;
}

} // namespace corvella::x11
