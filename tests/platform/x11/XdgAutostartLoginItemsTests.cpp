#include "platform/x11/XdgAutostartLoginItems.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "platform/x11/DesktopCommand.h"
#include "platform/DesktopKeyFile.h"

namespace corvella::x11 {
namespace {

// Holds a space, quotes, a dollar sign, backquotes, a backslash and a percent sign, which all need
// escaping in an Exec line.
const std::string oddExecutable = R"(/opt/My Apps/"odd" $HOME `id` back\slash 100%/corvella)";

class XdgAutostartLoginItemsTest : public ::testing::Test {
protected:
    std::filesystem::path autostart() const { return root.path() / "config/autostart"; }
    std::filesystem::path entry() const { return autostart() / "dev.example.Tiler.desktop"; }

    // Passing nullopt stands for an executable whose path is not known. The autostart folder is
    // not created here.
    XdgAutostartLoginItems loginItems(std::optional<std::string> executable = oddExecutable) const
    {
        return XdgAutostartLoginItems(autostart(), "dev.example.Tiler", "Tiler", std::move(executable));
    }

    // GoogleTest builds a new fixture for each test, so no entry carries over from one to the
    // next.
    testing::TemporaryFolder root;
};

TEST_F(XdgAutostartLoginItemsTest, RegistersAnEntryThatStartsOurExecutable)
{
    auto items = loginItems();
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);

    const auto result = items.registerItem();
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.errorMessage, "");
    EXPECT_EQ(items.status(), LoginItemStatus::enabled);
    EXPECT_EQ(items.entryPath(), entry());

    const auto file = DesktopKeyFile::read(entry());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->rawValue("Desktop Entry", "Type"), "Application");
    EXPECT_EQ(file->stringValue("Desktop Entry", "Name"), "Tiler");
    const auto exec = DesktopCommand::split(*file->stringValue("Desktop Entry", "Exec"));
    ASSERT_TRUE(exec);
    // Splitting undoes the quoting and expanding resolves the percent codes. One unchanged
    // argument shows that the space did not divide the path and the percent sign was not taken for
    // a code.
    EXPECT_EQ(DesktopCommand::expand(*exec, {}), std::vector<std::string>{oddExecutable});

    EXPECT_TRUE(items.registerItem().succeeded);
    // Registering twice must leave a single file, with no second entry and no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostart()), {}), 1);
}

TEST_F(XdgAutostartLoginItemsTest, AnEntryStartingAnotherCopyIsNotOursUntilRegisteringPointsItHere)
{
    // Written by the copy in the build tree before this one was installed.
    testing::writeFile(entry(), "[Desktop Entry]\nType=Application\nName=Tiler\nExec=/home/me/src/build/corvella\n");
    auto items = loginItems("/usr/local/bin/corvella");
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);

    ASSERT_TRUE(items.registerItem().succeeded);
    EXPECT_EQ(items.status(), LoginItemStatus::enabled);
    const auto file = DesktopKeyFile::read(entry());
    ASSERT_TRUE(file);
    const auto exec = DesktopCommand::split(*file->stringValue("Desktop Entry", "Exec"));
    ASSERT_TRUE(exec);
    EXPECT_EQ(DesktopCommand::expand(*exec, {}), std::vector<std::string>{"/usr/local/bin/corvella"});
}

TEST_F(XdgAutostartLoginItemsTest, ReplacesAnExistingEntryByRenameNotInPlace)
{
    testing::writeFile(entry(), "[Desktop Entry]\nType=Application\nName=Old\nExec=old\n");
    const auto earlierName = root.path() / "earlier.desktop";
    // Both names now share one file. Writing in place would change the text under both; a rename
    // gives the entry a new file and leaves the old text under the second name.
    std::filesystem::create_hard_link(entry(), earlierName);

    ASSERT_TRUE(loginItems().registerItem().succeeded);
    EXPECT_NE(testing::readFile(entry()).find("Name=Tiler"), std::string::npos);
    EXPECT_NE(testing::readFile(earlierName).find("Exec=old"), std::string::npos);
}

TEST_F(XdgAutostartLoginItemsTest, AHiddenEntryIsNotRegisteredAndUnregisteringRemovesTheFile)
{
    // Hidden=true makes an entry count as deleted although its file exists, and registering has to
    // replace it.
    testing::writeFile(entry(), "[Desktop Entry]\nType=Application\nName=Tiler\nExec=x\nHidden=true\n");
    auto items = loginItems();
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);

    ASSERT_TRUE(items.registerItem().succeeded);
    EXPECT_EQ(items.status(), LoginItemStatus::enabled);

    EXPECT_TRUE(items.unregisterItem().succeeded);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);
    // Removing an entry that is already gone counts as success.
    EXPECT_TRUE(items.unregisterItem().succeeded);
}

TEST_F(XdgAutostartLoginItemsTest, WithoutOurExecutableItIsNotFoundAndCannotRegister)
{
    auto items = loginItems(std::nullopt);
    EXPECT_EQ(items.status(), LoginItemStatus::notFound);
    const auto result = items.registerItem();
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.errorMessage.empty());
    // The refusal comes before anything is written, so not even the folder appears.
    EXPECT_FALSE(std::filesystem::exists(autostart()));
}

TEST_F(XdgAutostartLoginItemsTest, ReportsFailuresWithTheirPlace)
{
    // A plain file in the folder's place makes creating the folder fail, even for root, whom
    // permission bits would not stop.
    testing::writeFile(autostart(), "a file where the folder belongs");
    const auto blocked = loginItems().registerItem();
    EXPECT_FALSE(blocked.succeeded);
    EXPECT_NE(blocked.errorMessage.find(autostart().string()), std::string::npos) << blocked.errorMessage;

    std::filesystem::remove(autostart());
    // A folder that is not empty can neither be replaced by renaming a file onto it nor be removed
    // as a file, so both registering and unregistering must fail.
    testing::writeFile(entry() / "occupied", "a folder where the entry belongs");
    EXPECT_EQ(loginItems().status(), LoginItemStatus::notRegistered);
    const auto unwritable = loginItems().registerItem();
    EXPECT_FALSE(unwritable.succeeded);
    EXPECT_NE(unwritable.errorMessage.find(entry().string()), std::string::npos) << unwritable.errorMessage;
    const auto unremovable = loginItems().unregisterItem();
    EXPECT_FALSE(unremovable.succeeded);
    EXPECT_NE(unremovable.errorMessage.find(entry().string()), std::string::npos) << unremovable.errorMessage;
    // Nothing was left behind beside the entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(autostart()), {}), 1);
}

} // namespace
} // namespace corvella::x11
