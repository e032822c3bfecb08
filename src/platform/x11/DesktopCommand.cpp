/*
 * Converts between the Exec text of a desktop entry and a list of arguments. split() removes the
 * quoting first; expand() and acceptsUrl() then work on the separate arguments, so spaces or
 * quotes in substituted text cannot create new argument boundaries. quoteArgument() undoes both
 * steps in advance for one argument.
 */
#include "platform/x11/DesktopCommand.h"

#include <algorithm>

namespace corvella::x11::DesktopCommand {

namespace {

bool isSeparator(char character)
{
    return character == ' ' || character == '\t' || character == '\n';
}

bool isQuotedEscape(char character)
{
    return character == '"' || character == '`' || character == '$' || character == '\\';
}

bool isFieldCode(std::string_view argument)
{
    // "%%" is excluded here, so it goes through expandArgument() and becomes a literal "%" instead
    // of vanishing as an unknown code.
    return argument.size() == 2 && argument[0] == '%' && argument[1] != '%';
}

// The arguments one field code standing alone becomes.
std::vector<std::string> expandAlone(char code, const Expansion& expansion)
{
    switch (code) {
    case 'u':
    case 'U':
        if (expansion.url) {
            return {*expansion.url};
        }
        return {};
    case 'i':
        if (expansion.icon) {
            return {"--icon", *expansion.icon};
        }
        return {};
    case 'c': return {expansion.name};
    case 'k':
        if (!expansion.entryPath.empty()) {
            return {expansion.entryPath};
        }
        return {};
    default: return {};
    }
}

// The text a field code inside a longer argument becomes.
std::string expandInline(char code, const Expansion& expansion)
{
    switch (code) {
    case '%': return "%";
    case 'u':
    case 'U': return expansion.url.value_or("");
    case 'c': return expansion.name;
    case 'k': return expansion.entryPath;
    // The icon code ends here too, because its two arguments have no inline form: "--x=%i" becomes
    // "--x=".
    default: return {};
    }
}

std::string expandArgument(std::string_view argument, const Expansion& expansion)
{
    std::string result;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        // A '%' in last place has no code letter after it and is kept, so "50%" stays "50%".
        if (argument[i] == '%' && i + 1 < argument.size()) {
            result += expandInline(argument[i + 1], expansion);
            ++i;
        } else {
            result += argument[i];
        }
    }
    return result;
}

} // namespace

std::optional<std::vector<std::string>> split(std::string_view exec)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char character = exec[i];
        if (quoted) {
            if (character == '"') {
                quoted = false;
            } else if (character == '\\' && i + 1 < exec.size() && isQuotedEscape(exec[i + 1])) {
                // The increment skips the escaped character, so an escaped quote does not close
                // the group. A backslash before any other character is kept as text.
                current += exec[++i];
            } else {
                current += character;
            }
        } else if (isSeparator(character)) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // argument is collected.
                current.clear();
                inArgument = false;
            }
        } else {
            // A quote may open in the middle of an argument: a"b c"d gives the single argument "ab
            // cd". The quote itself also starts an argument, so "" yields an empty one rather than
            // nothing.
            quoted = character == '"';
            if (!quoted) {
                current += character;
            }
            inArgument = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    if (arguments.empty()) {
        return std::nullopt;
    }
    return arguments;
}

std::vector<std::string> expand(const std::vector<std::string>& arguments, const Expansion& expansion)
{
    std::vector<std::string> expanded;
    for (const auto& argument : arguments) {
        if (isFieldCode(argument)) {
            auto parts = expandAlone(argument[1], expansion);
            expanded.insert(expanded.end(), parts.begin(), parts.end());
        } else {
            expanded.push_back(expandArgument(argument, expansion));
        }
    }
    return expanded;
}

bool acceptsUrl(const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        for (std::size_t i = 0; i + 1 < argument.size(); ++i) {
            if (argument[i] == '%') {
                if (argument[i + 1] == 'u' || argument[i + 1] == 'U') {
                    return true;
                }
                ++i;  // skip the code's letter, so "%%u" is a literal
            }
        }
        return false;
    });
}

std::string quoteArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char character : argument) {
        if (isQuotedEscape(character)) {
            quoted += '\\';
        } else if (character == '%') {
            // Doubling keeps expand() from seeing a field code. For example, 5$ 10% is written as
            // "5\$ 10%%"; split() returns 5$ 10%% and expand() restores 5$ 10%.
            quoted += '%';
        }
        quoted += character;
    }
    quoted += '"';
    return quoted;
}

} // namespace corvella::x11::DesktopCommand
