#include <gtest/gtest.h>

#include <QPointer>

#include "SettingsTestSupport.h"

#include "ui/design/CorvellaHairline.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/SettingsTabModel.h"
#include "ui/settings/ShortcutRecorderRow.h"
#include "ui/settings/ShortcutsSettingsPane.h"

namespace corvella {
namespace {

using Calls = std::vector<std::string>;

// Public: the recording cases reach the fixture from their step functions.
class ShortcutsSettingsPaneTest : public ::testing::Test {
public:
    ShortcutsSettingsPaneTest() { test::showPane(*pane); }

    // Action ids start at 1 and the rows follow them, so tile with id 1 is row 0. An id without a
    // row makes at() throw instead of reading past the end.
    ShortcutRecorderRow& row(HotKeyAction action) const { return *pane->rows().at(id(action) - 1); }
    void clickPill(HotKeyAction action) const { test::clickCenter(row(action).pill()); }

    // A key press typed anywhere in the program, then its queued outcome.
    void type(const test::Key& key)
    {
        test::press(receiver, key);
        test::settle();
    }

    // The pane comes last, so it is destroyed first, while the store, the model and the beeper
    // that it was given still exist.
    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    CorvellaStore& store = *sample.store;
    test::CountingBeeper beeper;
    SettingsTabModel tabModel;
    test::KeyReceiver receiver;
    // Held by pointer so that a test can destroy the pane early and look at what it leaves behind.
    std::unique_ptr<ShortcutsSettingsPane> pane =
        std::make_unique<ShortcutsSettingsPane>(store, tabModel, beeper, ColorScheme::dark);
};

TEST_F(ShortcutsSettingsPaneTest, SevenRowsInActionOrderWithHairlinesBetween)
{
    std::vector<QString> titles;
    std::vector<QString> pills;
    for (ShortcutRecorderRow* recorder : pane->rows()) {
        titles.push_back(recorder->title());
        pills.push_back(recorder->pill().text());
    }
    EXPECT_EQ(
        titles,
        (std::vector<QString>{QStringLiteral("Tile Windows"), QStringLiteral("Zoom / Restore Active"),
                              QStringLiteral("Promote Active to Slot 1"), QStringLiteral("Rotate Slots Clockwise"),
                              QStringLiteral("Rotate Slots Counter-Clockwise"), QStringLiteral("Cycle Layout Preset"),
                              QStringLiteral("Toggle Automatic Retiling")}));
    EXPECT_EQ(pills[0], QStringLiteral("Ctrl+Alt+6"));
    EXPECT_EQ(pane->findChildren<CorvellaHairline*>().size(), 6);
}

TEST_F(ShortcutsSettingsPaneTest, RowsShowBindingsDefaultsAndRefusals)
{
    HotKeyBindings bindings = store.shortcuts();
    bindings.erase(HotKeyAction::zoom);
    bindings[HotKeyAction::tile] = KeyCombo{17, KeyCombo::controlMask | KeyCombo::shiftMask};
    store.setShortcuts(bindings);
    store.setShortcutConflicts({HotKeyAction::promote});

    EXPECT_EQ(row(HotKeyAction::tile).pill().text(), QStringLiteral("Ctrl+Shift+T"));
    EXPECT_EQ(row(HotKeyAction::tile).detailText(), QStringLiteral("Default: Ctrl+Alt+6"));
    EXPECT_EQ(row(HotKeyAction::zoom).pill().text(), QStringLiteral("Not Set"));
    EXPECT_EQ(row(HotKeyAction::zoom).detailText(), QStringLiteral("Default: Ctrl+Alt+Z"));
    EXPECT_EQ(row(HotKeyAction::promote).detailText(),
              QStringLiteral("Shortcut unavailable — already claimed by the desktop or another app"));
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

TEST_F(ShortcutsSettingsPaneTest, RecordingFollowsThePillsAndTheKeys)
{
    const struct {
        const char* name;
        std::function<void(ShortcutsSettingsPaneTest&)> steps;
        Calls calls;
        int beeps;
    } cases[] = {
        {"a combination binds it",
         [](auto& t) {
             t.clickPill(HotKeyAction::tile);
             t.type(test::controlOptionT);
         },
         {"triggerSetShortcut(tile, KeyCombo(17, 6144))"},
         0},
        {"its pill again stops",
         [](auto& t) {
             t.clickPill(HotKeyAction::tile);
             t.clickPill(HotKeyAction::tile);
             t.type(test::controlOptionT);
         },
         {},
         0},
        {"another pill moves the recording",
         [](auto& t) {
             t.clickPill(HotKeyAction::tile);
             t.clickPill(HotKeyAction::zoom);
             t.type(test::controlOptionT);
         },
         {"triggerSetShortcut(zoom, KeyCombo(17, 6144))"},
         0},
        {"Escape cancels",
         [](auto& t) {
             t.clickPill(HotKeyAction::zoom);
             t.type(test::escape);
             t.type(test::controlOptionT);
         },
         {},
         0},
        {"Delete unbinds",
         [](auto& t) {
             t.clickPill(HotKeyAction::rotate);
             t.type(test::backspace);
         },
         {"triggerClearShortcut(rotate)"},
         0},
        {"shift and a letter beeps and goes on",
         [](auto& t) {
             t.clickPill(HotKeyAction::promote);
             t.type(test::shiftA);
             t.type(test::controlOptionT);
         },
         {"triggerSetShortcut(promote, KeyCombo(17, 6144))"},
         1},
        {"reset ends the recording first",
         [](auto& t) {
             t.clickPill(HotKeyAction::cycleLayout);
             test::clickCenter(t.pane->resetButton());
             t.type(test::controlOptionT);
         },
         {"triggerResetShortcuts()"},
         0},
        {"the sidebar clearing the recording stops the keys",
         [](auto& t) {
             t.clickPill(HotKeyAction::toggleAuto);
             t.tabModel.setRecordingAction(std::nullopt);
             t.type(test::controlOptionT);
         },
         {},
         0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        sample.delegate.calls.clear();
        beeper.beeps = 0;

        testCase.steps(*this);

        // Our hot keys are released once for the recording and taken back
        // once when it ends, after the change it makes.
        Calls expected{"triggerSetShortcutRecording(true)"};
        expected.insert(expected.end(), testCase.calls.begin(), testCase.calls.end());
        expected.push_back("triggerSetShortcutRecording(false)");
        EXPECT_EQ(sample.delegate.calls, expected);
        EXPECT_EQ(beeper.beeps, testCase.beeps);
        EXPECT_EQ(tabModel.recordingAction(), std::nullopt);
        EXPECT_EQ(pane->monitoredAction(), std::nullopt);
        // Once the recording is over, keys reach the program again.
        receiver.presses = 0;
        type(test::controlOptionT);
        EXPECT_EQ(receiver.presses, 1);
    }
}

TEST_F(ShortcutsSettingsPaneTest, TheRecordingRowShowsItsPromptUntilTheOutcomeArrives)
{
    clickPill(HotKeyAction::zoom);
    EXPECT_EQ(tabModel.recordingAction(), HotKeyAction::zoom);
    EXPECT_EQ(row(HotKeyAction::zoom).pill().text(), QStringLiteral("Press shortcut…"));
    EXPECT_EQ(row(HotKeyAction::tile).pill().text(), QStringLiteral("Ctrl+Alt+6"));

    test::press(receiver, test::controlOptionT);
    EXPECT_EQ(row(HotKeyAction::zoom).pill().text(), QStringLiteral("Press shortcut…"));
    EXPECT_EQ(receiver.presses, 0) << "the press is swallowed";
    test::settle();
    EXPECT_EQ(row(HotKeyAction::zoom).pill().text(), QStringLiteral("Ctrl+Alt+Z")) << "the store did not change";
}

TEST_F(ShortcutsSettingsPaneTest, WithoutADelegateOutcomesOnlyEndTheRecording)
{
    // With no delegate the chord, the delete and the reset have nowhere to go, but each recording
    // still has to end.
    store.setDelegate(nullptr);
    clickPill(HotKeyAction::tile);
    type(test::controlOptionT);
    clickPill(HotKeyAction::zoom);
    type(test::backspace);
    test::clickCenter(pane->resetButton());

    EXPECT_EQ(tabModel.recordingAction(), std::nullopt);
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

TEST_F(ShortcutsSettingsPaneTest, APaneThatGoesAwayEndsItsRecording)
{
    clickPill(HotKeyAction::rotate);
    pane.reset();

    EXPECT_EQ(tabModel.recordingAction(), std::nullopt);
    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSetShortcutRecording(true)", "triggerSetShortcutRecording(false)"}));
    type(test::controlOptionT);
    EXPECT_EQ(receiver.presses, 1);
}

} // namespace
} // namespace corvella
