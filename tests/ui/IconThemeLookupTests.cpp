/*
 * Turns icon names and sizes into file paths against real folders built under a temporary root.
 * The fixture writes theme indexes and icon files, then makes lookups over a user folder, a system
 * folder and a folder of loose icons. Files are laid out before find() is called, since a lookup
 * may keep a folder listing it has read. Later cases cover FIFOs, odd names, index entries that
 * leave the theme, huge numbers and listings that have aged.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "ui/design/IconThemeLookup.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

// Two base folders of icon themes and a folder of loose icons, filled by
// each test.
class IconThemeLookupTest : public ::testing::Test {
protected:
    std::filesystem::path root() const { return folder.path().toStdString(); }
    std::filesystem::path userIcons() const { return root() / "user" / "icons"; }
    std::filesystem::path systemIcons() const { return root() / "system" / "icons"; }
    std::filesystem::path pixmaps() const { return root() / "pixmaps"; }

    static void write(const std::filesystem::path& file, const std::string& text = "image")
    {
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before a lookup reads it. An existing file is replaced, which lets loops rewrite
        // one index.
        std::ofstream(file) << text;
    }

    // A theme index listing `folders` as "name:Type:Size" (Scalable folders
    // span 16 to 512), inheriting `parents`.
    static void writeTheme(const std::filesystem::path& base, const std::string& theme,
                           const std::vector<std::string>& folders, const std::string& parents = "")
    {
        std::string directories;
        std::string groups;
        for (const std::string& folder : folders) {
            // For "48x48/apps:Fixed:48" the colons are at 10 and 16, giving the name "48x48/apps",
            // the type "Fixed" (5 characters from 11) and the size "48". The name must not hold a
            // colon itself.
            const auto name = folder.substr(0, folder.find(':'));
            const auto type = folder.substr(name.size() + 1, folder.rfind(':') - name.size() - 1);
            const auto size = folder.substr(folder.rfind(':') + 1);
            directories += (directories.empty() ? "" : ",") + name;
            groups += "[" + name + "]\nSize=" + size + "\nType=" + type + "\n";
            if (type == "Scalable") {
                groups += "MinSize=16\nMaxSize=512\n";
            }
        }
        // Only the index is written: a listed folder exists on disk once write() has put an icon
        // in it.
        write(base / theme / "index.theme",
              "[Icon Theme]\nName=" + theme + "\nDirectories=" + directories + "\nInherits=" + parents + "\n" + groups);
    }

    IconThemeLookup lookup(std::string theme, std::chrono::steady_clock::duration lifetime = 1h) const
    {
        return IconThemeLookup({.themeName = std::move(theme),
                                .themeFolders = {userIcons(), systemIcons()},
                                .unthemedFolders = {pixmaps()}},
                               lifetime);
    }

    // Googletest builds a new fixture for each test and this member deletes its folder when
    // destroyed, so no files carry over.
    QTemporaryDir folder;
};

// The `iconFolders` must be among those the test lists in its index. `name` becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct SizeCase {
    const char* name;
    std::vector<std::string> iconFolders;
    const char* chosen;
};

class IconThemeSizeTest : public IconThemeLookupTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(IconThemeSizeTest, TheFolderWhoseSizeFitsBestWins)
{
    writeTheme(systemIcons(), "Paper",
               {"48x48/apps:Fixed:48", "128x128/apps:Fixed:128", "256x256/apps:Fixed:256",
                "scalable/apps:Scalable:48", "126x126/apps:Threshold:126"});
    // The index lists the same five folders in each case, but only those holding the icon can win.
    // With 48 and 256 left, 128 is 80 away from the first and 128 from the second, so 48 is
    // chosen.
    for (const std::string& iconFolder : GetParam().iconFolders) {
        write(systemIcons() / "Paper" / iconFolder / "term.png");
    }

    EXPECT_EQ(lookup("Paper").find("term", 128), systemIcons() / "Paper" / GetParam().chosen / "term.png");
}

// The scalable folder spans 128 too, yet the exact one, listed earlier, is expected. The Threshold
// folder sets no Threshold key, so the icon theme standard's default of 2 applies: 126 + 2 just
// reaches 128.
INSTANTIATE_TEST_SUITE_P(
    Table, IconThemeSizeTest,
    ::testing::Values(SizeCase{"exactSize", {"48x48/apps", "128x128/apps", "scalable/apps"}, "128x128/apps"},
                      SizeCase{"scalableSpansTheSize", {"48x48/apps", "scalable/apps"}, "scalable/apps"},
                      SizeCase{"closestFixedSize", {"48x48/apps", "256x256/apps"}, "48x48/apps"},
                      SizeCase{"withinTheThreshold", {"48x48/apps", "126x126/apps"}, "126x126/apps"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(IconThemeLookupTest, InheritedThemesHicolorAndLooseIconsAreSearchedInTurn)
{
    // Paper names only Base as its parent; hicolor is reached without being named, as the
    // standard's last fallback theme.
    writeTheme(userIcons(), "Paper", {"48x48/apps:Fixed:48"}, "Base");
    writeTheme(systemIcons(), "Base", {"48x48/apps:Fixed:48"});
    writeTheme(systemIcons(), "hicolor", {"48x48/apps:Fixed:48"});
    // Each icon lies in a single place, so a hit shows that this place was reached.
    write(userIcons() / "Paper" / "48x48/apps" / "own.png");
    write(systemIcons() / "Base" / "48x48/apps" / "inherited.svg");
    write(systemIcons() / "hicolor" / "48x48/apps" / "fallback.xpm");
    write(pixmaps() / "loose.png");

    auto paper = lookup("Paper");
    EXPECT_EQ(paper.find("own", 128), userIcons() / "Paper/48x48/apps/own.png");
    EXPECT_EQ(paper.find("inherited", 128), systemIcons() / "Base/48x48/apps/inherited.svg");
    EXPECT_EQ(paper.find("fallback", 128), systemIcons() / "hicolor/48x48/apps/fallback.xpm");
    EXPECT_EQ(paper.find("loose", 128), pixmaps() / "loose.png");
    EXPECT_EQ(paper.find("absent", 128), std::nullopt);
}

// Another program may put a FIFO where an icon or an index is looked for;
// opening it would block for ever.
TEST_F(IconThemeLookupTest, OnlyRegularFilesCountAndNoneIsOpenedThatCouldBlock)
{
    // The FIFO goes into the folder that fits 128 exactly: if it counted, it would beat the
    // regular file in the 48 folder.
    writeTheme(systemIcons(), "Paper", {"128x128/apps:Fixed:128", "48x48/apps:Fixed:48"});
    std::filesystem::create_directories(systemIcons() / "Paper/128x128/apps");
    ASSERT_EQ(::mkfifo((systemIcons() / "Paper/128x128/apps/term.png").c_str(), 0600), 0);
    write(systemIcons() / "Paper/48x48/apps/term.png");
    std::filesystem::create_directories(userIcons() / "Blocked");
    ASSERT_EQ(::mkfifo((userIcons() / "Blocked/index.theme").c_str(), 0600), 0);

    EXPECT_EQ(lookup("Paper").find("term", 128), systemIcons() / "Paper/48x48/apps/term.png");
    EXPECT_EQ(lookup("Blocked").find("term", 128), std::nullopt);
}

TEST_F(IconThemeLookupTest, ANameThatIsNoPlainFileNameFindsNothing)
{
    writeTheme(systemIcons(), "Paper", {"48x48/apps:Fixed:48"});
    // The icon exists in the theme and loose, so a lookup that cut "apps/term" or "/term" down to
    // its last part would find it and fail here.
    write(systemIcons() / "Paper/48x48/apps/term.png");
    write(pixmaps() / "term.png");
    write(root() / "outside.png");

    auto paper = lookup("Paper");
    for (const char* name : {"", ".", "..", "../../../../outside", "apps/term", "/term"}) {
        EXPECT_EQ(paper.find(name, 128), std::nullopt) << name;
    }
}

// A theme index is another program's file: its folders must stay inside the
// theme's own folder.
TEST_F(IconThemeLookupTest, AFolderOfTheIndexThatIsAbsoluteOrClimbsOutIsRefused)
{
    const std::filesystem::path outside = root() / "outside";
    write(outside / "term.png");
    write(systemIcons() / "Paper/48x48/apps/own.png");
    // Three steps up from the theme's folder reach the root, so each entry leads to the real
    // outside/term.png. The last two first go down one and two levels and then climb four and
    // five, so looking only at how an entry begins would miss them.
    for (const std::string& entry : std::vector<std::string>{outside.string(), "../../../outside", "48x48/../../../../outside",
                                                             "48x48/apps/../../../../../outside"}) {
        SCOPED_TRACE(entry);
        write(systemIcons() / "Paper/index.theme",
              "[Icon Theme]\nDirectories=" + entry + ",48x48/apps\n[" + entry + "]\nSize=128\nType=Fixed\n"
                  "[48x48/apps]\nSize=48\nType=Fixed\n");

        auto paper = lookup("Paper");
        EXPECT_EQ(paper.find("term", 128), std::nullopt);
        EXPECT_EQ(paper.find("own", 128), systemIcons() / "Paper/48x48/apps/own.png");
    }
}

// Sizes and scales too large for their products: the folder is as far from
// the size asked for as the numbers say, never near it by a wrap-around.
TEST_F(IconThemeLookupTest, HugeSizesAndScalesNeverComeOutNearTheSizeAskedFor)
{
    // 33554433 × 128 is 2³² + 128.
    const char* huge[] = {"Size=33554433\nScale=128\nType=Fixed",
                          "Size=2147483647\nScale=2147483647\nType=Fixed",
                          "Size=-2147483648\nScale=2147483647\nType=Threshold\nThreshold=2147483647",
                          "Size=16\nMinSize=1073741825\nMaxSize=2147483647\nScale=4\nType=Scalable"};
    write(systemIcons() / "Paper/48x48/apps/term.png");
    // The huge folder must stay farther away than the 80 between 48 and 128. In the last case
    // 1073741825 × 4 is 2³² + 4, so a lower bound kept in 32 bits would shrink to 4.
    for (const char* group : huge) {
        SCOPED_TRACE(group);
        write(systemIcons() / "Paper/huge/term.png");
        write(systemIcons() / "Paper/index.theme", std::string("[Icon Theme]\nDirectories=huge,48x48/apps\n[huge]\n")
                                                       + group + "\n[48x48/apps]\nSize=48\nType=Fixed\n");

        EXPECT_EQ(lookup("Paper").find("term", 128), systemIcons() / "Paper/48x48/apps/term.png");
    }
}

TEST_F(IconThemeLookupTest, FolderListingsAreReadAgainOnlyOnceTheyAreOld)
{
    writeTheme(systemIcons(), "Paper", {"48x48/apps:Fixed:48"});
    write(systemIcons() / "Paper/48x48/apps/other.png");
    auto kept = lookup("Paper", 1h);
    auto fresh = lookup("Paper", 0s);
    // Both lookups must search once before the file arrives; otherwise `kept` would first list the
    // folder after the write and find late.png.
    EXPECT_EQ(kept.find("late", 128), std::nullopt);
    EXPECT_EQ(fresh.find("late", 128), std::nullopt);

    write(systemIcons() / "Paper/48x48/apps/late.png");

    EXPECT_EQ(kept.find("late", 128), std::nullopt);
    EXPECT_EQ(fresh.find("late", 128), systemIcons() / "Paper/48x48/apps/late.png");
}

} // namespace
} // namespace corvella
