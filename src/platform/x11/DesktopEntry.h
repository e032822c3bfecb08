#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DesktopKeyFile.h"

// One application's desktop entry: the [Desktop Entry] group of a .desktop
// file with Type=Application. The unlocalised Name is used, so that names do
// not change with the user's language.

namespace corvella::x11 {

struct DesktopEntry {
    std::string id;    // the desktop-file id without ".desktop" ("org.gnome.Terminal")
    std::string path;  // the file it was read from
    std::string name;
    std::string exec;  // the command line, string escapes undone, Exec quoting not yet
    std::optional<std::string> tryExec;
    std::optional<std::string> icon;
    std::optional<std::string> startupWMClass;
    bool noDisplay = false;  // exists, but not shown in menus
};

// The application entry of a parsed file; none when the file has no
// [Desktop Entry] group, is not Type=Application, is Hidden=true (a deleted
// entry), or lacks a Name or an Exec. TryExec is not checked here.
std::optional<DesktopEntry> applicationEntry(const DesktopKeyFile& file, std::string id, std::string path);

// The application entry in a file, if its TryExec (when it has one) names an
// executable found directly or through the search path.
std::optional<DesktopEntry> readApplicationEntry(const std::filesystem::path& file, std::string id,
                                                 std::string_view searchPath);

// The desktop-file id of a file below an applications folder: the relative path
// with '/' replaced by '-' and without ".desktop"; none for other names.
std::optional<std::string> desktopFileId(const std::filesystem::path& relativePath);

} // namespace corvella::x11
