/*
 * Checks the settings window controller through its tab model: what is selected at the start, how
 * show() changes the tab, and that change signals come only for real changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "state/CorvellaStore.h"
#include "ui/settings/SettingsWindowController.h"

namespace corvella {
namespace {

class SettingsWindowControllerTest : public ::testing::Test {
protected:
    SettingsWindowControllerTest()
    {
        QObject::connect(&settings.tabModel(), &SettingsTabModel::selectedTabChanged, [this] { ++tabChanges; });
    }

    // Declared before settings, which is built from it, and so destroyed after it.
    CorvellaStore store;
    SettingsWindowController settings{store};
    int tabChanges = 0;
};

TEST_F(SettingsWindowControllerTest, StartsOnLayoutsWithNothingRecording)
{
    EXPECT_EQ(settings.tabModel().selectedTab(), SettingsTab::layouts);
    EXPECT_EQ(settings.tabModel().recordingAction(), std::nullopt);
}

TEST_F(SettingsWindowControllerTest, GivenTabIsSelectedAndNoneKeepsIt)
{
    settings.show(SettingsTab::general);
    EXPECT_EQ(settings.tabModel().selectedTab(), SettingsTab::general);

    settings.show(std::nullopt);
    EXPECT_EQ(settings.tabModel().selectedTab(), SettingsTab::general);

    // Already selected, so only the earlier step from layouts to general counts.
    settings.show(SettingsTab::general);
    EXPECT_EQ(tabChanges, 1);
}

TEST_F(SettingsWindowControllerTest, RecordingActionNotifiesOnlyOnChange)
{
    int changes = 0;
    QObject::connect(&settings.tabModel(), &SettingsTabModel::recordingActionChanged, [&changes] { ++changes; });

    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    // Clearing is a change too: setting zoom and clearing it make two, the repeated zoom none.
    settings.tabModel().setRecordingAction(std::nullopt);

    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace corvella
