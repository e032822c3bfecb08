/*
 * Checks how the XDG base folders are derived from environment variables. A map stands in for the
 * environment, so the real one has no influence. The tests cover the fallback for unusable values,
 * the search order of the derived lists, and what remains when no home folder is known.
 */
#include "platform/x11/XdgFolders.h"

#include <gtest/gtest.h>

#include <map>

namespace corvella::x11 {
namespace {

using Paths = std::vector<std::filesystem::path>;

// A name missing from the map counts as unset, while an empty value is passed on as it is, so both
// cases can be tested. The lookup refers to the local map and must not be called after this
// function returns.
XdgFolders foldersFrom(std::map<std::string, std::string> environment)
{
    return XdgFolders::fromEnvironment([&environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) {
            return std::nullopt;
        }
        return found->second;
    });
}

TEST(XdgFoldersTest, FallsBackToTheDefaultsForUnsetEmptyOrRelativeValues)
{
    // The first environment leaves the four variables unset; the second sets them to empty or
    // relative values. Neither entry of "relative:also/relative" is absolute, so the whole list
    // gives way to its default.
    for (const auto& unusable : {std::map<std::string, std::string>{{"HOME", "/home/u"}},
                                 std::map<std::string, std::string>{{"HOME", "/home/u"},
                                                                    {"XDG_DATA_HOME", "relative/data"},
                                                                    {"XDG_CONFIG_HOME", ""},
                                                                    {"XDG_DATA_DIRS", ""},
                                                                    {"XDG_CONFIG_DIRS", "relative:also/relative"}}}) {
        const auto folders = foldersFrom(unusable);
        EXPECT_EQ(folders.dataHome, "/home/u/.local/share");
        EXPECT_EQ(folders.configHome, "/home/u/.config");
        EXPECT_EQ(folders.dataDirs, (Paths{"/usr/local/share", "/usr/share"}));
        EXPECT_EQ(folders.configDirs, (Paths{"/etc/xdg"}));
        EXPECT_EQ(folders.autostartFolder(), "/home/u/.config/autostart");
    }
}

TEST(XdgFoldersTest, UsesTheVariablesInTheirOrderAndDropsRelativeListEntries)
{
    // From "/one::relative:/two" only /one and /two remain; the empty and the relative entry are
    // dropped without bringing the defaults back.
    const auto folders = foldersFrom({{"HOME", "/home/u"},
                                      {"XDG_DATA_HOME", "/data"},
                                      {"XDG_DATA_DIRS", "/one::relative:/two"},
                                      {"XDG_CONFIG_HOME", "/config"},
                                      {"XDG_CONFIG_DIRS", "/etc/one:/etc/two"}});
    EXPECT_EQ(folders.applicationFolders(),
              (Paths{"/data/applications", "/one/applications", "/two/applications"}));
    // Configuration folders come before data folders, and within each group the user's own folder
    // comes first.
    EXPECT_EQ(folders.mimeappsFiles(),
              (Paths{"/config/mimeapps.list", "/etc/one/mimeapps.list", "/etc/two/mimeapps.list",
                     "/data/applications/mimeapps.list", "/one/applications/mimeapps.list",
                     "/two/applications/mimeapps.list"}));
    EXPECT_EQ(folders.autostartFolder(), "/config/autostart");
}

TEST(XdgFoldersTest, WithoutAHomeTheUserFoldersAreUnknown)
{
    const auto folders = foldersFrom({});
    EXPECT_TRUE(folders.dataHome.empty());
    EXPECT_TRUE(folders.autostartFolder().empty());
    // With no data home, the list starts at the system folders and has no empty or relative entry
    // in its place.
    EXPECT_EQ(folders.applicationFolders(), (Paths{"/usr/local/share/applications", "/usr/share/applications"}));
}

} // namespace
} // namespace corvella::x11
