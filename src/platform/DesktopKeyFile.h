#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The key file format shared by desktop entries, mimeapps.list and icon theme
// indexes: groups in brackets, "Key=Value" lines, '#' comments, and the
// escapes of string values.

namespace corvella {

class DesktopKeyFile {
public:
    // Lines outside a group and lines without '=' are skipped; spaces around
    // the '=' are dropped; the first occurrence of a key in a group counts.
    static DesktopKeyFile parse(std::string_view text);
    // Desktop entries, index files and the like are a few kilobytes; a file
    // past this size is not read.
    static constexpr std::size_t maximumSize = 1024 * 1024;

    // None when the path is not a readable regular file of at most
    // maximumSize bytes (see readRegularFile).
    static std::optional<DesktopKeyFile> read(const std::filesystem::path& path);

    // The raw value as written (escapes not undone); none when absent.
    std::optional<std::string_view> rawValue(std::string_view group, std::string_view key) const;
    // The value with the string escapes undone.
    std::optional<std::string> stringValue(std::string_view group, std::string_view key) const;
    // True only for the literal value "true".
    bool booleanValue(std::string_view group, std::string_view key) const;
    // A ';'-separated list, each item unescaped, empty items dropped.
    std::vector<std::string> listValue(std::string_view group, std::string_view key) const;
    bool hasGroup(std::string_view group) const;

private:
    using Group = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, Group, std::less<>> groups_;
};

// Undoes \s \n \t \r \\ ; any other backslash sequence is kept as written (the
// Exec quoting rules give \" \` \$ their meaning later).
std::string unescapeStringValue(std::string_view raw);
// The inverse for writing: backslashes, newlines, tabs, carriage returns and a
// leading space escaped.
std::string escapeStringValue(std::string_view value);

} // namespace corvella
