#include <gtest/gtest.h>

#include <optional>

#include "state/CorvellaStore.h"
#include "ui/dashboard/PopoverPanelController.h"
#include "ui/settings/SettingsWindowController.h"

namespace corvella {
namespace {

class PopoverPanelControllerTest : public ::testing::Test {
protected:
    PopoverPanelControllerTest()
    {
        popover.onOpen = [this] { ++opens; };
        popover.onClose = [this] { ++closes; };
    }

    CorvellaStore store;
    PopoverPanelController popover{store};
    int opens = 0;
    int closes = 0;
};

TEST_F(PopoverPanelControllerTest, StartsClosed)
{
    const PopoverPanelController fresh(store);

    EXPECT_FALSE(fresh.isOpen());
}

TEST_F(PopoverPanelControllerTest, OpenMarksOpenThenCallsOnOpen)
{
    bool openWhenCalled = false;
    popover.onOpen = [this, &openWhenCalled] { openWhenCalled = popover.isOpen(); };

    popover.open(Rect{100, 0, 24, 24}, PopoverViewMode::bento, true);

    EXPECT_TRUE(popover.isOpen());
    EXPECT_TRUE(openWhenCalled);
}

TEST_F(PopoverPanelControllerTest, CloseCallsOnCloseOnlyWhenOpen)
{
    popover.close();
    EXPECT_EQ(closes, 0);

    popover.open(std::nullopt, PopoverViewMode::compact, false);
    popover.close();
    popover.close();

    EXPECT_FALSE(popover.isOpen());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(PopoverPanelControllerTest, UnsetCallbacksAreSkipped)
{
    popover.onOpen = nullptr;
    popover.onClose = nullptr;

    popover.open(std::nullopt, PopoverViewMode::compact, false);
    popover.resizeKeepingTopRightPinned(PopoverViewMode::bento, true);
    popover.close();

    EXPECT_FALSE(popover.isOpen());
}

class SettingsWindowControllerTest : public ::testing::Test {
protected:
    SettingsWindowControllerTest()
    {
        QObject::connect(&settings.tabModel(), &SettingsTabModel::selectedTabChanged, [this] { ++tabChanges; });
    }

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

    settings.show(SettingsTab::general);
    EXPECT_EQ(tabChanges, 1);
}

TEST_F(SettingsWindowControllerTest, RecordingActionNotifiesOnlyOnChange)
{
    int changes = 0;
    QObject::connect(&settings.tabModel(), &SettingsTabModel::recordingActionChanged, [&changes] { ++changes; });

    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    settings.tabModel().setRecordingAction(std::nullopt);

    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace corvella
