#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Exec command line of a desktop entry: its quoting rules and field codes.

namespace corvella::x11 {

namespace DesktopCommand {

// Splits an Exec value (string escapes already undone) into arguments. Spaces,
// tabs and newlines separate arguments; double quotes group, and inside them a
// backslash makes the next '"', '`', '$' or '\' literal. Single quotes and the
// other reserved characters have no meaning (no shell reads the command). None
// for an unterminated quote or an empty command.
std::optional<std::vector<std::string>> split(std::string_view exec);

// What the field codes stand for in one launch.
struct Expansion {
    std::optional<std::string> url;   // for %u and %U
    std::optional<std::string> icon;  // the entry's Icon, for %i
    std::string name;                 // for %c
    std::string entryPath;            // for %k
};

// Expands the field codes of split arguments. An argument that is one code
// alone becomes zero or more whole arguments: %u and %U the URL (nothing
// without one), %i "--icon" and the icon (nothing without one), %c the name,
// %k the entry's path; %f and %F (we pass no files), the deprecated codes and
// unknown ones vanish. Inside a longer argument the codes are replaced by
// their text the same way; %% is a literal '%'. Substituted text is never
// scanned again, so a URL holding '%' or spaces arrives unchanged.
std::vector<std::string> expand(const std::vector<std::string>& arguments, const Expansion& expansion);

// Whether the command takes a URL (has %u or %U).
bool acceptsUrl(const std::vector<std::string>& arguments);

// One argument quoted for an Exec value, so that split() gives it back whole
// and expand() leaves it as it is. String escapes (escapeStringValue) still
// apply on top when it is written to a file.
std::string quoteArgument(std::string_view argument);

} // namespace DesktopCommand

} // namespace corvella::x11
