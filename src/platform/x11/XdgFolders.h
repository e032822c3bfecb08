#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The XDG base folders, resolved once from the environment with the defaults
// of the base-directory rules. Components take these as values, so that only
// the builders read the environment.

namespace corvella::x11 {

// Reads one environment variable; none when it is unset.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

struct XdgFolders {
    std::filesystem::path dataHome;                 // empty when it cannot be resolved
    std::vector<std::filesystem::path> dataDirs;    // in order of precedence
    std::filesystem::path configHome;               // empty when it cannot be resolved
    std::vector<std::filesystem::path> configDirs;  // in order of precedence

    // Unset, empty or relative values fall back to the defaults (~/.local/share,
    // /usr/local/share:/usr/share, ~/.config, /etc/xdg); relative entries of the
    // lists are dropped.
    static XdgFolders fromEnvironment(const EnvironmentReader& variable);

    // The "applications" folders, the user's first.
    std::vector<std::filesystem::path> applicationFolders() const;
    // The mimeapps.list files in lookup order: config home, config dirs, then
    // the applications folders of data home and data dirs.
    std::vector<std::filesystem::path> mimeappsFiles() const;
    // $XDG_CONFIG_HOME/autostart; empty when the config home is unknown.
    std::filesystem::path autostartFolder() const;
};

// The process environment (std::getenv).
std::optional<std::string> processEnvironmentVariable(const char* name);

} // namespace corvella::x11
