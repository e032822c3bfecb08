/*
 * Tests how the Exec value of a desktop entry becomes the argument list of a program. Work goes in
 * two steps, which must stay in this order: split cuts the text into arguments by its quotes, then
 * expand replaces the percent codes inside each argument. The last test goes the other way,
 * quoting a path, writing it as a key file and reading it back. String escapes of the key file are
 * a layer of their own, undone before the command is split.
 */
#include "platform/x11/DesktopCommand.h"

#include <gtest/gtest.h>

#include "platform/DesktopKeyFile.h"

namespace corvella::x11 {
namespace {

using Arguments = std::vector<std::string>;

// Holds spaces, quotes, shell syntax and percent codes. All of it must arrive as one unchanged
// argument, so the inserted text may be neither split nor expanded again.
const std::string trickyUrl = R"(https://example.com/a b?q="x"&r='y'&s=$(touch pwned);t=%u%%)";

struct CommandCase {
    const char* exec;  // after the string escapes are undone
    // Without a URL, an argument that is only %u or %U disappears instead of staying behind as an
    // empty one.
    std::optional<std::string> url;
    std::optional<std::string> icon;
    Arguments expected;
};

TEST(DesktopCommandTest, SplitsQuotesAndExpandsFieldCodes)
{
    // A file code standing alone removes its argument, while inside one it leaves the rest, so
    // "--open=%f" gives "--open=". "%i" turns into two arguments when there is an icon and into
    // none otherwise. Empty quotes do make an empty argument.
    const CommandCase cases[] = {
        {"browser %U", trickyUrl, {}, {"browser", trickyUrl}},
        {"browser %u", trickyUrl, {}, {"browser", trickyUrl}},
        {"browser --new-window %u", {}, {}, {"browser", "--new-window"}},
        {"\"/opt/My App/bin/app\" --flag", {}, {}, {"/opt/My App/bin/app", "--flag"}},
        {R"(sh -c "echo \"hi\" \$HOME \`id\` \\")", {}, {}, {"sh", "-c", R"(echo "hi" $HOME `id` \)"}},
        {R"(app "keep \n and \x")", {}, {}, {"app", R"(keep \n and \x)"}},
        {"app a;b $(id) 'single quoted' |&<>", {}, {}, {"app", "a;b", "$(id)", "'single", "quoted'", "|&<>"}},
        {"app \"\" last", {}, {}, {"app", "", "last"}},
        {"app\t--tab  --double-space", {}, {}, {"app", "--tab", "--double-space"}},
        {"app --name=\"two words\"", {}, {}, {"app", "--name=two words"}},
        {"app %f %F %d %D %n %N %v %m %z", trickyUrl, {}, {"app"}},
        {"app %i", {}, "app-icon", {"app", "--icon", "app-icon"}},
        {"app %i", {}, {}, {"app"}},
        {"app %c %k", {}, {}, {"app", "Example App", "/apps/app.desktop"}},
        {"app 100%% --url=%u --open=%f", "https://e.com", {}, {"app", "100%", "--url=https://e.com", "--open="}},
        {"app \"%%u\" %%", "https://e.com", {}, {"app", "%u", "%"}},
        {"app 50%", {}, {}, {"app", "50%"}},
    };
    for (const auto& testCase : cases) {
        const auto split = DesktopCommand::split(testCase.exec);
        ASSERT_TRUE(split) << testCase.exec;
        // Expanding after the split keeps "Example App" in one argument despite its space.
        const DesktopCommand::Expansion expansion{testCase.url, testCase.icon, "Example App", "/apps/app.desktop"};
        EXPECT_EQ(DesktopCommand::expand(*split, expansion), testCase.expected) << testCase.exec;
    }
}

TEST(DesktopCommandTest, RefusesAnUnterminatedQuoteOrAnEmptyCommand)
{
    EXPECT_FALSE(DesktopCommand::split("app \"unterminated"));
    // The last quote is escaped and so belongs to the text, which leaves the opening one without a
    // partner.
    EXPECT_FALSE(DesktopCommand::split("app \"ends in an escape\\\""));
    EXPECT_FALSE(DesktopCommand::split(""));
    EXPECT_FALSE(DesktopCommand::split("  \t "));
}

TEST(DesktopCommandTest, AFileNeedsFourBackslashesForOneInAQuotedArgument)
{
    // Two layers each halve the backslashes: four in the file become two in the string value, then
    // one in the quoted argument. Likewise \\$HOME becomes \$HOME and then $HOME.
    const auto file = DesktopKeyFile::parse("[Desktop Entry]\n"
                                            R"(Exec=sh -c "printf \\\\ \\$HOME")"
                                            "\n");
    const auto split = DesktopCommand::split(*file.stringValue("Desktop Entry", "Exec"));
    ASSERT_TRUE(split);
    EXPECT_EQ(*split, (Arguments{"sh", "-c", R"(printf \ $HOME)"}));
}

TEST(DesktopCommandTest, TakesAUrlOnlyThroughUOrCapitalU)
{
    EXPECT_TRUE(DesktopCommand::acceptsUrl({"browser", "%u"}));
    EXPECT_TRUE(DesktopCommand::acceptsUrl({"browser", "%U"}));
    EXPECT_TRUE(DesktopCommand::acceptsUrl({"browser", "--url=%u"}));
    EXPECT_FALSE(DesktopCommand::acceptsUrl({"viewer", "%f"}));
    EXPECT_FALSE(DesktopCommand::acceptsUrl({"viewer", "%F"}));
    // The doubled percent sign stands for a literal one, so this argument is the text "%u" and has
    // no place for a URL.
    EXPECT_FALSE(DesktopCommand::acceptsUrl({"viewer", "%%u"}));
    EXPECT_FALSE(DesktopCommand::acceptsUrl({"viewer"}));
}

TEST(DesktopCommandTest, AQuotedArgumentWrittenToAFileReadsBackWhole)
{
    const char* paths[] = {
        "/usr/bin/corvella",
        "/home/user/My Apps/corvella",
        R"(/odd/"quoted" $HOME `id` back\slash 100% %u/corvella)",
        "/with\nnewline and\ttab/corvella",
        " leading space",
    };
    for (const char* path : paths) {
        // Quoting comes first and the file's escapes on top of it, the reverse of reading.
        // Swapped, the reader would undo the layers in the wrong order.
        const auto text = "[Desktop Entry]\nExec=" + escapeStringValue(DesktopCommand::quoteArgument(path)) + "\n";
        const auto exec = DesktopKeyFile::parse(text).stringValue("Desktop Entry", "Exec");
        ASSERT_TRUE(exec) << path;
        const auto split = DesktopCommand::split(*exec);
        ASSERT_TRUE(split) << path;
        // Expansion runs with no values, so a "%u" in the path that quoting had not protected
        // would vanish here.
        EXPECT_EQ(DesktopCommand::expand(*split, {}), Arguments{path}) << path;
    }
}

} // namespace
} // namespace corvella::x11
