/*
 * Splits the text once into groups of raw values and interprets a value only when it is asked for.
 * The string, boolean and list getters all go through rawValue, so a missing group and a missing
 * key look the same to them. Escapes stay in the stored text because a list has to find its
 * separators before they are undone.
 */
#include "platform/DesktopKeyFile.h"

#include "platform/RegularFile.h"

namespace corvella {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view leftTrimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::optional<char> unescapedCharacter(char code)
{
    switch (code) {
    case 's': return ' ';
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\': return '\\';
    default: return std::nullopt;
    }
}

} // namespace

DesktopKeyFile DesktopKeyFile::parse(std::string_view text)
{
    DesktopKeyFile file;
    Group* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto content = trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        if (content.front() == '[' && content.back() == ']') {
            // A header seen again reopens the same group, so its keys join the earlier ones. The
            // pointer stays valid while more groups are added, since std::map never moves its
            // elements.
            current = &file.groups_[std::string(content.substr(1, content.size() - 2))];
            continue;
        }
        // Only the first '=' divides the line: "Exec = a b=c" gives the key "Exec" and the value
        // "a b=c".
        const auto equals = content.find('=');
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        const auto key = trimmed(content.substr(0, equals));
        if (!key.empty()) {
            // try_emplace leaves an earlier value in place. Blanks at the end went when the whole
            // line was trimmed, so only the left side remains to be done.
            current->try_emplace(std::string(key), leftTrimmed(content.substr(equals + 1)));
        }
    }
    return file;
}

std::optional<DesktopKeyFile> DesktopKeyFile::read(const std::filesystem::path& path)
{
    const auto text = readRegularFile(path, maximumSize);
    if (!text) {
        return std::nullopt;
    }
    return parse(*text);
}

// The returned view points into this object's map and must not outlive it.
std::optional<std::string_view> DesktopKeyFile::rawValue(std::string_view group, std::string_view key) const
{
    const auto groupEntry = groups_.find(group);
    if (groupEntry == groups_.end()) {
        return std::nullopt;
    }
    const auto value = groupEntry->second.find(key);
    if (value == groupEntry->second.end()) {
        return std::nullopt;
    }
    return std::string_view(value->second);
}

std::optional<std::string> DesktopKeyFile::stringValue(std::string_view group, std::string_view key) const
{
    const auto raw = rawValue(group, key);
    if (!raw) {
        return std::nullopt;
    }
    return unescapeStringValue(*raw);
}

bool DesktopKeyFile::booleanValue(std::string_view group, std::string_view key) const
{
    // An absent key compares as an empty optional and gives false, as do "True" and "1".
    return rawValue(group, key) == std::optional<std::string_view>("true");
}

std::vector<std::string> DesktopKeyFile::listValue(std::string_view group, std::string_view key) const
{
    std::vector<std::string> items;
    auto raw = rawValue(group, key).value_or(std::string_view{});
    while (!raw.empty()) {
        // An escaped separator ("\;") stays inside its item.
        std::size_t end = 0;
        while (end < raw.size() && raw[end] != ';') {
            // A backslash takes the next character with it, so in a\\;b the two backslashes are
            // passed over as a pair and the ';' still ends the item. A lone backslash at the end
            // counts as one character.
            end += raw[end] == '\\' && end + 1 < raw.size() ? 2 : 1;
        }
        std::string item;
        const auto part = raw.substr(0, end);
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '\\' && i + 1 < part.size() && part[i + 1] == ';') {
                item += ';';
                ++i;
            } else {
                item += part[i];
            }
        }
        // Only \; was undone above; other pairs were copied whole, so this pass undoes each of
        // them once.
        item = unescapeStringValue(item);
        if (!item.empty()) {
            items.push_back(std::move(item));
        }
        raw = end < raw.size() ? raw.substr(end + 1) : std::string_view{};
    }
    return items;
}

bool DesktopKeyFile::hasGroup(std::string_view group) const
{
    return groups_.find(group) != groups_.end();
}

std::string unescapeStringValue(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto replacement = raw[i] == '\\' && i + 1 < raw.size() ? unescapedCharacter(raw[i + 1])
                                                                       : std::nullopt;
        if (replacement) {
            value += *replacement;
            // Skips the escaped character as well, so that the three characters \\n give a
            // backslash and an n, not a newline.
            ++i;
        } else {
            value += raw[i];
        }
    }
    return value;
}

std::string escapeStringValue(std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        // Parsing drops plain blanks after the '=', so a leading space survives only as \s; " a b"
        // becomes "\sa b".
        case ' ': escaped += i == 0 ? "\\s" : " "; break;
        default: escaped += value[i];
        }
    }
    return escaped;
}

} // namespace corvella
