/*
 * Resolves the XDG base folders from an environment reader and derives the application,
 * mimeapps.list and autostart paths from them. fromEnvironment() reads HOME first, since both
 * per-user defaults are built on it, and the path methods then work only on the stored folders. An
 * empty path stands for an unknown folder throughout, and the path methods leave it out or pass it
 * on as empty.
 */
#include "platform/x11/XdgFolders.h"

#include <cstdlib>
#include <string_view>

namespace corvella::x11 {

namespace {

std::filesystem::path absoluteValue(const EnvironmentReader& variable, const char* name)
{
    const auto value = variable(name);
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) {
        return {};
    }
    return *value;
}

std::filesystem::path homeRelative(const std::filesystem::path& home, std::string_view relative)
{
    // Joining onto an empty home would give a relative path such as ".config", which would depend
    // on the working directory.
    return home.empty() ? std::filesystem::path{} : home / relative;
}

std::vector<std::filesystem::path> absoluteList(std::string_view text)
{
    std::vector<std::filesystem::path> folders;
    // For "/a::b:/c" the items are "/a", "", "b" and "/c"; the empty and the relative one are
    // dropped, leaving /a and /c. Without a separator, substr() takes the whole rest and the text
    // becomes empty, which ends the loop.
    while (!text.empty()) {
        const auto separator = text.find(':');
        const auto item = text.substr(0, separator);
        if (!item.empty() && item.front() == '/') {
            folders.emplace_back(item);
        }
        text = separator == std::string_view::npos ? std::string_view{} : text.substr(separator + 1);
    }
    return folders;
}

std::vector<std::filesystem::path> listValue(const EnvironmentReader& variable, const char* name,
                                             std::string_view fallback)
{
    const auto value = variable(name);
    auto folders = value ? absoluteList(*value) : std::vector<std::filesystem::path>{};
    // The fallback also replaces a list that was set but had no absolute entry, such as
    // "share:lib".
    return folders.empty() ? absoluteList(fallback) : folders;
}

} // namespace

XdgFolders XdgFolders::fromEnvironment(const EnvironmentReader& variable)
{
    const auto home = absoluteValue(variable, "HOME");
    XdgFolders folders;
    folders.dataHome = absoluteValue(variable, "XDG_DATA_HOME");
    if (folders.dataHome.empty()) {
        folders.dataHome = homeRelative(home, ".local/share");
    }
    folders.configHome = absoluteValue(variable, "XDG_CONFIG_HOME");
    if (folders.configHome.empty()) {
        folders.configHome = homeRelative(home, ".config");
    }
    folders.dataDirs = listValue(variable, "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    folders.configDirs = listValue(variable, "XDG_CONFIG_DIRS", "/etc/xdg");
    return folders;
}

std::vector<std::filesystem::path> XdgFolders::applicationFolders() const
{
    std::vector<std::filesystem::path> folders;
    if (!dataHome.empty()) {
        folders.push_back(dataHome / "applications");
    }
    for (const auto& dir : dataDirs) {
        folders.push_back(dir / "applications");
    }
    return folders;
}

std::vector<std::filesystem::path> XdgFolders::mimeappsFiles() const
{
    std::vector<std::filesystem::path> files;
    if (!configHome.empty()) {
        files.push_back(configHome / "mimeapps.list");
    }
    for (const auto& dir : configDirs) {
        files.push_back(dir / "mimeapps.list");
    }
    // With only HOME=/home/u set, the result is five files: the ones in /home/u/.config and
    // /etc/xdg, then those in the applications folders of /home/u/.local/share, /usr/local/share
    // and /usr/share.
    for (const auto& folder : applicationFolders()) {
        files.push_back(folder / "mimeapps.list");
    }
    return files;
}

std::filesystem::path XdgFolders::autostartFolder() const
{
    return configHome.empty() ? std::filesystem::path{} : configHome / "autostart";
}

std::optional<std::string> processEnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Copied at once, because a later change to the environment may invalidate the pointer from
    // getenv().
    return std::string(value);
}

} // namespace corvella::x11
