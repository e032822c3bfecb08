/*
 * Tests the index that gathers desktop entries from an ordered list of folders and finds them by
 * id or by a window's hints. Lookups go through a snapshot, which is shared as long as nothing on
 * disk has changed and replaced once something has. Most tests therefore write files, look
 * something up, change the files and look again on the same index. Earlier folders take
 * precedence, even when their entry only serves to remove an id.
 */
#include "platform/x11/DesktopEntryIndex.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"

namespace corvella::x11 {
namespace {

// The name doubles as the command, since an entry without Exec would be refused; extra takes whole
// lines, each ending in a newline.
std::string entryText(const std::string& name, const std::string& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name + "\n" + extra;
}

// Sets up three folders in order of precedence, none of which exists until a test writes into it.
class DesktopEntryIndexTest : public ::testing::Test {
protected:
    std::filesystem::path home() const { return root.path() / "home/applications"; }
    std::filesystem::path first() const { return root.path() / "first/applications"; }
    std::filesystem::path second() const { return root.path() / "second/applications"; }

    // Asks for the current snapshot on each call, so it sees changes made since the last one. The
    // snapshot is held in a local while the entry's bare pointer is in use.
    std::optional<std::string> nameOf(std::string_view id)
    {
        const auto snapshot = index.snapshot();
        const auto* entry = snapshot->entry(id);
        return entry ? std::optional(entry->name) : std::nullopt;
    }

    // Must stay declared before the index, whose initialiser reads this path; members are built in
    // the order of declaration.
    testing::TemporaryFolder root;
    DesktopEntryIndex index{{home(), first(), second()}, (root.path() / "bin").string()};
};

TEST_F(DesktopEntryIndexTest, EarlierFoldersWinAndSubfoldersBecomePartOfTheId)
{
    testing::writeFile(first() / "app.desktop", entryText("First"));
    testing::writeFile(second() / "app.desktop", entryText("Second"));
    testing::writeFile(second() / "only-second.desktop", entryText("Only second"));
    // The subfolder joins the id with a dash, giving "kde4-konsole".
    testing::writeFile(first() / "kde4/konsole.desktop", entryText("Konsole"));
    testing::writeFile(first() / "readme.txt", "not an entry");

    EXPECT_EQ(nameOf("app"), "First");
    EXPECT_EQ(nameOf("only-second"), "Only second");
    EXPECT_EQ(nameOf("kde4-konsole"), "Konsole");
    EXPECT_EQ(index.snapshot()->entry("app")->path, (first() / "app.desktop").string());

    // Added after lookups have already answered "First", so the index must both notice the new
    // folder and let it win.
    testing::writeFile(home() / "app.desktop", entryText("Home"));
    EXPECT_EQ(nameOf("app"), "Home");
}

TEST_F(DesktopEntryIndexTest, AHiddenOrUnusableEntryDeletesTheIdForLaterFolders)
{
    testing::writeFile(second() / "removed.desktop", entryText("System"));
    // Hidden in the first folder of the list, the id is gone altogether; falling through to the
    // later "System" entry would bring back an application that was removed.
    testing::writeFile(home() / "removed.desktop", entryText("Removed", "Hidden=true\n"));
    testing::writeFile(second() / "uninstalled.desktop", entryText("System"));
    // A TryExec program that can't be found in the bin folder has the same effect as Hidden, while
    // the one written below is found and its entry stays.
    testing::writeFile(first() / "uninstalled.desktop", entryText("Gone", "TryExec=not-installed\n"));
    testing::writeExecutable(root.path() / "bin/installed", "#!/bin/sh\n");
    testing::writeFile(first() / "installed.desktop", entryText("Installed", "TryExec=installed\n"));
    // NoDisplay only keeps an entry out of view; it can still be looked up by id.
    testing::writeFile(first() / "quiet.desktop", entryText("Quiet", "NoDisplay=true\n"));

    EXPECT_EQ(nameOf("removed"), std::nullopt);
    EXPECT_EQ(nameOf("uninstalled"), std::nullopt);
    EXPECT_EQ(nameOf("installed"), "Installed");
    EXPECT_EQ(nameOf("quiet"), "Quiet");
}

TEST_F(DesktopEntryIndexTest, KeepsItsSnapshotUntilAFolderChanges)
{
    testing::writeFile(first() / "a.desktop", entryText("A"));
    const auto before = index.snapshot();
    // Compares the pointers: with nothing changed, the very same snapshot is handed out and no
    // folder is read into a new one.
    EXPECT_EQ(index.snapshot(), before);

    testing::writeFile(first() / "b.desktop", entryText("B"));
    const auto afterNewFile = index.snapshot();
    EXPECT_NE(afterNewFile, before);
    ASSERT_NE(afterNewFile->entry("b"), nullptr);
    EXPECT_EQ(index.snapshot(), afterNewFile);

    // Rewriting an existing file need not change its folder's time stamp, so a check of the
    // folders alone could miss this.
    testing::writeFile(first() / "a.desktop", entryText("A renamed"));
    EXPECT_EQ(nameOf("a"), "A renamed");

    std::filesystem::remove(first() / "a.desktop");
    EXPECT_EQ(nameOf("a"), std::nullopt);
}

TEST_F(DesktopEntryIndexTest, SeesNewSubfoldersAndFoldersThatDidNotExistYet)
{
    std::filesystem::create_directories(first());
    // Looking up between the steps makes the index take in each state, so the next step tests a
    // change and not a first reading.
    EXPECT_EQ(nameOf("sub-new"), std::nullopt);
    std::filesystem::create_directories(first() / "sub");
    EXPECT_EQ(nameOf("sub-new"), std::nullopt);
    // The file appears in a subfolder made after the first lookup, so new subfolders must be
    // watched as well.
    testing::writeFile(first() / "sub/new.desktop", entryText("In a new subfolder"));
    EXPECT_EQ(nameOf("sub-new"), "In a new subfolder");

    // The user's folder and its parent are missing: an unrelated file beside
    // them changes nothing, the folder's creation does.
    const auto unchanged = index.snapshot();
    testing::writeFile(root.path() / "unrelated.txt", "x");
    EXPECT_EQ(index.snapshot(), unchanged);
    // Creates the missing folder and its parent along with the file, and the next lookup has to
    // pick up all of it.
    testing::writeFile(home() / "mine.desktop", entryText("Mine"));
    EXPECT_EQ(nameOf("mine"), "Mine");
}

TEST_F(DesktopEntryIndexTest, MatchesWindowsByApplicationIdThenStartupWMClassThenIdIgnoringCase)
{
    testing::writeFile(first() / "org.example.Viewer.desktop", entryText("Viewer", "StartupWMClass=viewer-main\n"));
    // This id sorts before "org.example.Viewer", so choosing the first match by name would give
    // the undisplayed helper.
    testing::writeFile(first() / "aaa-viewer-helper.desktop",
                       entryText("Helper", "StartupWMClass=viewer-main\nNoDisplay=true\n"));
    testing::writeFile(first() / "fooview.desktop", entryText("Foo View"));
    // Its StartupWMClass is the other entry's id in different case, which sets the two rules
    // against each other.
    testing::writeFile(first() / "Shadow.desktop", entryText("Shadow", "StartupWMClass=FooView\n"));
    const auto snapshot = index.snapshot();

    const auto matchedId = [&](const WindowIdentityHints& hints) {
        const auto* entry = snapshot->matchWindow(hints);
        return entry ? std::optional(entry->id) : std::nullopt;
    };
    EXPECT_EQ(matchedId({.applicationId = "org.example.Viewer"}), "org.example.Viewer");
    // The application id is matched without regard to case, yet the result carries the entry's own
    // spelling.
    EXPECT_EQ(matchedId({.applicationId = "ORG.EXAMPLE.VIEWER"}), "org.example.Viewer");
    // A displayed entry wins over a NoDisplay one with the same StartupWMClass.
    EXPECT_EQ(matchedId({.wmClassInstance = "viewer-main", .wmClassClass = "Viewer-main"}), "org.example.Viewer");
    // StartupWMClass is exact and comes before ids compared without case.
    EXPECT_EQ(matchedId({.wmClassClass = "FooView"}), "Shadow");
    // Differs in case from Shadow's StartupWMClass, so the exact rule fails and the id "fooview"
    // matches instead.
    EXPECT_EQ(matchedId({.wmClassClass = "FOOVIEW"}), "fooview");
    // When the class matches nothing, the instance is tried.
    EXPECT_EQ(matchedId({.wmClassInstance = "fooview", .wmClassClass = "Unrelated"}), "fooview");
    // The executable's name is not used here, even though an entry with that id exists.
    EXPECT_EQ(matchedId({.wmClassClass = "Nothing", .executableName = "fooview"}), std::nullopt);
}

} // namespace
} // namespace corvella::x11
