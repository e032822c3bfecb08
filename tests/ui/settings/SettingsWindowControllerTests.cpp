#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"

#include "ui/design/PlainButton.h"
#include "ui/settings/SettingsRootView.h"
#include "ui/settings/SettingsTabContentView.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/settings/ShortcutRecorderRow.h"
#include "ui/settings/ShortcutsSettingsPane.h"
#include "ui/settings/TerminalsSettingsPane.h"

namespace corvella {
namespace {

class SettingsWindowControllerTest : public ::testing::Test {
protected:
    SettingsWindowControllerTest()
    {
        // This works before any window exists, because the model belongs to the controller and not
        // to the views.
        QObject::connect(&settings.tabModel(), &SettingsTabModel::selectedTabChanged, [this] { ++tabChanges; });
    }

    // Goes through rootView(), so a test has to call show() first. It tells which pane is in
    // place, which can lag behind the model's tab until settle().
    SettingsTab shownPaneTab() const { return settings.rootView()->content().paneTab(); }

    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    test::CountingBeeper beeper;
    SettingsWindowController settings{*sample.store, beeper};
    int tabChanges = 0;
};

TEST_F(SettingsWindowControllerTest, NothingIsBuiltBeforeTheFirstShow)
{
    EXPECT_EQ(settings.window(), nullptr);
    EXPECT_EQ(settings.tabModel().selectedTab(), SettingsTab::layouts);
    EXPECT_EQ(settings.tabModel().recordingAction(), std::nullopt);
}

TEST_F(SettingsWindowControllerTest, TheFirstShowBuildsTheWindowOnLayouts)
{
    // Without a given tab the model keeps its initial one, layouts.
    settings.show(std::nullopt);

    QWidget* window = settings.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvella Settings"));
    EXPECT_EQ(window->size(), QSize(688, 524));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(shownPaneTab(), SettingsTab::layouts);
}

TEST_F(SettingsWindowControllerTest, OneWindowServesEveryShowAndSurvivesClosing)
{
    settings.show(SettingsTab::general);
    QWidget* window = settings.window();
    // Remembered to prove that hiding and showing again leaves the window where the user had it.
    const QPoint position = window->pos();

    window->close();
    EXPECT_FALSE(window->isVisible());
    settings.show(std::nullopt);

    EXPECT_EQ(settings.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), position);
    // The second show() named no tab, so the one from before the closing is still selected.
    EXPECT_EQ(settings.tabModel().selectedTab(), SettingsTab::general);
}

TEST_F(SettingsWindowControllerTest, AGivenTabReplacesTheOpenPaneWithoutASecondWindow)
{
    settings.show(SettingsTab::general);
    test::settle();
    QWidget* window = settings.window();

    settings.show(SettingsTab::terminals);
    test::settle();

    EXPECT_EQ(settings.window(), window);
    EXPECT_EQ(shownPaneTab(), SettingsTab::terminals);
    EXPECT_NE(qobject_cast<TerminalsSettingsPane*>(settings.rootView()->content().pane()), nullptr);
}

TEST_F(SettingsWindowControllerTest, OnlyADifferentTabNotifies)
{
    settings.show(SettingsTab::general);
    settings.show(SettingsTab::general);
    settings.show(std::nullopt);

    // The model starts on layouts, so the first call is the one real change; the repeated tab and
    // the missing one add nothing.
    EXPECT_EQ(tabChanges, 1);
}

TEST_F(SettingsWindowControllerTest, RecordingActionNotifiesOnlyOnChange)
{
    int changes = 0;
    QObject::connect(&settings.tabModel(), &SettingsTabModel::recordingActionChanged, [&changes] { ++changes; });

    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    settings.tabModel().setRecordingAction(HotKeyAction::zoom);
    settings.tabModel().setRecordingAction(std::nullopt);
    settings.tabModel().setRecordingAction(std::nullopt);

    // The two changes are from none to zoom and from zoom back to none; each repeated call sets
    // the value already held.
    EXPECT_EQ(changes, 2);
}

// Closing the window only hides it; a recording left running would take the
// next Control or Alt chord typed anywhere in the program.
TEST_F(SettingsWindowControllerTest, ClosingOrMinimisingTheWindowEndsTheRecording)
{
    const struct {
        const char* name;
        void (*putAway)(QWidget& window);
    } cases[] = {
        {"closed", [](QWidget& window) { window.close(); }},
        {"minimised", [](QWidget& window) { window.setWindowState(Qt::WindowMinimized); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        sample.delegate.calls.clear();
        settings.show(SettingsTab::shortcuts);
        test::settle();
        auto* pane = qobject_cast<ShortcutsSettingsPane*>(settings.rootView()->content().pane());
        ASSERT_NE(pane, nullptr);
        test::clickCenter(pane->rows()[0]->pill());
        ASSERT_EQ(settings.tabModel().recordingAction(), HotKeyAction::tile);

        row.putAway(*settings.window());
        test::KeyReceiver receiver;
        test::press(receiver, test::controlOptionT);
        test::settle();

        EXPECT_EQ(settings.tabModel().recordingAction(), std::nullopt);
        EXPECT_EQ(receiver.presses, 1);
        EXPECT_EQ(sample.delegate.calls, (std::vector<std::string>{"triggerSetShortcutRecording(true)",
                                                                   "triggerSetShortcutRecording(false)"}));
        settings.show(std::nullopt);
        EXPECT_EQ(pane->rows()[0]->pill().text(), QStringLiteral("Ctrl+Alt+6"));
    }
}

} // namespace
} // namespace corvella
