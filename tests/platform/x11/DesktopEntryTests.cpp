/*
 * Tests the way from the text of a desktop file to a usable application entry. The key file parser
 * is checked first, for escapes, groups and lists. Then come the rules that accept or refuse an
 * entry, reading from disk with its checks of TryExec and file kind, and the making of ids from
 * relative paths. Refusals show up as empty optionals, so callers can simply skip such files.
 */
#include "platform/x11/DesktopEntry.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "TemporaryFolder.h"
#include "platform/DesktopKeyFile.h"

namespace corvella::x11 {
namespace {

// A value as it stands in the file, and the same value with the string escapes undone.
struct EscapeCase {
    const char* raw;
    const char* value;
};

TEST(DesktopKeyFileTest, UndoesTheStringEscapesAndKeepsTheOthersForTheExecRules)
{
    // \" and \$ keep their backslash, because the quoting rules of Exec need to see it later. Four
    // backslashes become two for the same reason, and a lone one at the end is kept rather than
    // dropped.
    const EscapeCase cases[] = {
        {R"(a\sb)", "a b"},
        {R"(line\nbreak)", "line\nbreak"},
        {R"(tab\tcr\r)", "tab\tcr\r"},
        {R"(back\\slash)", "back\\slash"},
        {R"(four\\\\)", "four\\\\"},
        {R"(quote\"dollar\$)", R"(quote\"dollar\$)"},
        {R"(trailing\)", R"(trailing\)"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(unescapeStringValue(testCase.raw), testCase.value) << testCase.raw;
    }
}

TEST(DesktopKeyFileTest, ReadsOnlyKeysInsideGroupsWithSpacesAroundTheEqualsSignDropped)
{
    // Mixes both kinds of line ending, a duplicate key and a line without an equals sign; none of
    // them may stop the parsing.
    const auto file = DesktopKeyFile::parse("Stray=before any group\r\n"
                                            "# a comment\n"
                                            "[Desktop Entry]\r\n"
                                            "Name = Example\r\n"
                                            "Name[de]=Beispiel\n"
                                            "Name=Second\n"
                                            "not a key line\n"
                                            "Comment=\\sleading space\n"
                                            "[Desktop Action window]\n"
                                            "Exec=other --window\n");
    // The first of two equal keys wins, and the carriage return isn't part of the value.
    EXPECT_EQ(file.stringValue("Desktop Entry", "Name"), "Example");
    EXPECT_EQ(file.stringValue("Desktop Entry", "Name[de]"), "Beispiel");
    // Spaces around the equals sign are dropped, so \s is how a value can begin with one.
    EXPECT_EQ(file.stringValue("Desktop Entry", "Comment"), " leading space");
    // Exec exists only in the action group below, and a key must not be found through another
    // group.
    EXPECT_EQ(file.rawValue("Desktop Entry", "Exec"), std::nullopt);
    EXPECT_EQ(file.rawValue("Desktop Action window", "Exec"), "other --window");
    // The key before any group is discarded instead of being collected under an empty group name.
    EXPECT_FALSE(file.hasGroup(""));
}

TEST(DesktopKeyFileTest, SplitsListsOnUnescapedSemicolons)
{
    const auto file = DesktopKeyFile::parse("[Default Applications]\n"
                                            "x-scheme-handler/https=first.desktop;odd\\;name.desktop;;last.desktop;\n");
    // The escaped semicolon stays in its item, and neither the doubled one nor the one at the end
    // yields an empty item.
    EXPECT_EQ(file.listValue("Default Applications", "x-scheme-handler/https"),
              (std::vector<std::string>{"first.desktop", "odd;name.desktop", "last.desktop"}));
}

// Parses from memory with a fixed id and path, so the rules can be tested without files or a
// TryExec check.
std::optional<DesktopEntry> entryFrom(const std::string& text)
{
    return applicationEntry(DesktopKeyFile::parse(text), "example", "/apps/example.desktop");
}

TEST(DesktopEntryTest, ReadsTheApplicationFieldsWithTheUnlocalisedName)
{
    const auto entry = entryFrom("[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Example Editor\n"
                                 "Name[fr]=Éditeur\n"
                                 "Exec=example --new %U\n"
                                 "TryExec=example\n"
                                 "Icon=example-icon\n"
                                 "StartupWMClass=Example\n"
                                 "NoDisplay=true\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, "example");
    EXPECT_EQ(entry->path, "/apps/example.desktop");
    // The localised name is a key of its own, "Name[fr]", and doesn't replace the plain one.
    EXPECT_EQ(entry->name, "Example Editor");
    EXPECT_EQ(entry->exec, "example --new %U");
    EXPECT_EQ(entry->tryExec, "example");
    EXPECT_EQ(entry->icon, "example-icon");
    EXPECT_EQ(entry->startupWMClass, "Example");
    // An undisplayed entry is still accepted; the flag is passed on for callers to act on.
    EXPECT_TRUE(entry->noDisplay);
}

TEST(DesktopEntryTest, RefusesEntriesThatAreNotUsableApplications)
{
    // Each text breaks one rule. The link carries a name and a command, so only its type can
    // refuse it, and the last has every key but in the wrong group.
    const char* refused[] = {
        "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\nExec=x\n",
        "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\nHidden=true\n",
        "[Desktop Entry]\nType=Application\nName=No command\n",
        "[Desktop Entry]\nType=Application\nExec=nameless\n",
        "[Desktop Entry]\nName=Untyped\nExec=untyped\n",
        "[Other Group]\nType=Application\nName=Elsewhere\nExec=elsewhere\n",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(entryFrom(text)) << text;
    }
    // Hidden counts by its value, not by being present, and a missing NoDisplay means false.
    EXPECT_FALSE(entryFrom("[Desktop Entry]\nType=Application\nName=Shown\nExec=shown\nHidden=false\n")->noDisplay);
}

TEST(DesktopEntryTest, SkipsAnEntryWhoseTryExecIsMissing)
{
    testing::TemporaryFolder folder;
    const auto bin = folder.path() / "bin";
    testing::writeExecutable(bin / "present", "#!/bin/sh\n");
    // The file exists in the search folder but has no execute permission, which must count the
    // same as not being there.
    testing::writeFile(bin / "not-executable", "");
    // Rewrites one entry file with the given TryExec and reads it again, so the value is the only
    // thing that differs between the checks.
    const auto withTryExec = [&](const std::string& tryExec) {
        const auto file = folder.path() / "entry.desktop";
        testing::writeFile(file, "[Desktop Entry]\nType=Application\nName=A\nExec=a\nTryExec=" + tryExec + "\n");
        return readApplicationEntry(file, "entry", bin.string()).has_value();
    };
    EXPECT_TRUE(withTryExec("present"));
    // An absolute path is checked directly instead of being looked up in the search folder.
    EXPECT_TRUE(withTryExec((bin / "present").string()));
    EXPECT_FALSE(withTryExec("absent"));
    EXPECT_FALSE(withTryExec("not-executable"));
    EXPECT_FALSE(withTryExec((bin / "absent").string()));
}

TEST(DesktopEntryTest, AnEntryThatIsAFifoOrOversizedIsNotRead)
{
    testing::TemporaryFolder folder;
    const auto fifo = folder.path() / "fifo.desktop";
    // Opening a FIFO for reading blocks until a writer comes, and none does here. A reader that
    // simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string entry = "[Desktop Entry]\nType=Application\nName=A\nExec=a\n";
    const auto oversized = folder.path() / "oversized.desktop";
    // The padding alone is as long as the limit, and the valid entry before it takes the file
    // over. Size is thus the only reason to refuse it.
    testing::writeFile(oversized, entry + "Comment=" + std::string(DesktopKeyFile::maximumSize, 'x') + "\n");

    EXPECT_EQ(readApplicationEntry(fifo, "fifo", ""), std::nullopt);
    EXPECT_EQ(readApplicationEntry(oversized, "oversized", ""), std::nullopt);
}

TEST(DesktopEntryTest, DesktopFileIdsReplaceFolderSeparatorsWithDashes)
{
    EXPECT_EQ(desktopFileId("firefox.desktop"), "firefox");
    EXPECT_EQ(desktopFileId("org.gnome.Terminal.desktop"), "org.gnome.Terminal");
    EXPECT_EQ(desktopFileId("kde4/konsole.desktop"), "kde4-konsole");
    // Every separator is replaced, not only the first.
    EXPECT_EQ(desktopFileId("a/b/c.desktop"), "a-b-c");
    EXPECT_EQ(desktopFileId("notes.txt"), std::nullopt);
    // Nothing is left before the extension, so there is no id to give.
    EXPECT_EQ(desktopFileId("sub/.desktop"), std::nullopt);
    EXPECT_EQ(desktopFileId("old.desktop.bak"), std::nullopt);
    // Ids are built from paths relative to an applications folder; an absolute path is refused
    // rather than turned into a long dashed name.
    EXPECT_EQ(desktopFileId("/usr/share/applications/x.desktop"), std::nullopt);
}

} // namespace
} // namespace corvella::x11
