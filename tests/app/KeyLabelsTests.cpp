/*
 * Rebinds one shortcut and reads it back from the quick menu, a toast, the dashboard and the
 * settings pane, expecting the same text each time. The controller passes the new binding to the
 * store, and the views are built on that store afterwards. Real widgets are created, so a
 * QApplication is needed.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "ControllerFixture.h"
#include "platform/Beeper.h"
#include "support/QtTestApplication.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/DashboardBody.h"
#include "ui/dashboard/LayoutAndActionsCard.h"
#include "ui/dashboard/ShortcutsSummaryCard.h"
#include "ui/design/Motion.h"
#include "ui/settings/ShortcutRecorderRow.h"
#include "ui/settings/ShortcutsSettingsPane.h"
#include "ui/settings/SettingsTabModel.h"

// Initialised before main() runs; the variable is there only for the call's side effect, hence
// maybe_unused.
[[maybe_unused]] static const auto* const environment = corvella::testing::addQtApplication<QApplication>();

namespace corvella::testing {
namespace {

struct SilentBeeper final : Beeper {
    void beep() override {}
};

// One key combination is written alike wherever it is shown: the quick
// menu, the dashboard's key caps, the HUD and the settings' recorder row,
// all in the X11 desktop's notation.
class OneKeyLabel : public ControllerTest {
protected:
    void SetUp() override
    {
        // The switch is static and outlives the test, so TearDown() turns it back on.
        Motion::setAnimationsEnabled(false);
        markOnboarded();
        defaults.set("PopoverViewMode", std::string("bento"));
        addWindow(addTerminal());
        launch();
        settleLaunch();
        overlay.toasts.clear();
    }
    void TearDown() override { Motion::setAnimationsEnabled(true); }
};

TEST_F(OneKeyLabel, TheQuickMenuTheKeyCapsTheHUDAndTheRecorderRowWriteARebindingAlike)
{
    const std::string label = "Ctrl+Alt+Shift+T";
    // Must come before anything is read or built below, so that each place shows the new
    // combination and not the default.
    controller->triggerSetShortcut(HotKeyAction::tile, KeyCombo{17, 6656});

    statusItem.onClick(StatusItemClick{.button = StatusItemButton::right});
    ASSERT_FALSE(statusItem.menus.empty());
    // The newest menu's first entry is the tile action.
    EXPECT_EQ(statusItem.menus.back().front().keyEquivalent, label);

    // Leaving automatic mode is what makes the HUD name the tile shortcut.
    ASSERT_TRUE(desktop->pressHotKeyId(id(HotKeyAction::toggleAuto)));
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.subtitle, "Press " + label + " to tile on demand");

    CorvellaDashboardView dashboard(store, ColorScheme::dark);
    dashboard.resize(760, 600);
    // Handles events posted by the construction and the resize before the cards are inspected.
    QApplication::processEvents();
    // Null if the slot holds another kind of card, which the ASSERT turns into a failure instead
    // of a crash.
    const auto* actions = dynamic_cast<LayoutAndActionsCard*>(dashboard.body().layoutAndActions().card());
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->tileNowButton().shortcut().toStdString(), label);
    ASSERT_NE(dashboard.body().shortcutsSummary(), nullptr);
    EXPECT_EQ(ShortcutsSummaryCard::rows(dashboard.body().shortcutsSummary()->inputs()).front().keycap.toStdString(),
              label);

    SettingsTabModel tabModel;
    SilentBeeper beeper;
    const ShortcutsSettingsPane shortcuts(store, tabModel, beeper, ColorScheme::dark);
    EXPECT_EQ(shortcuts.rows().front()->pill().text().toStdString(), label);
}

} // namespace
} // namespace corvella::testing
