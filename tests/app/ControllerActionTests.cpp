/*
 * Checks the controller's actions on shortcuts, the settings and onboarding windows, update
 * downloads and quitting, and its answers to the status item and the other services. Every test
 * starts from a launched controller with automatic tiling off and no work queued. It then calls a
 * trigger method or fires a callback that the controller installed on a recording service. The
 * outcome is read from the store, the recordings, the simulated desktop or a fresh load of the
 * settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t signature = 0x4352564C;  // "CRVL"

class ControllerActionTest : public ControllerTest {
protected:
    // Launching here registers the seven default shortcuts, the number from which the counts in
    // the tests below start.
    void SetUp() override
    {
        markOnboarded();
        defaults.set("AutomaticTiling", false);
        launch();
        finishWork();
    }

    // Looks at the keys actually held, so an empty result can mean either that the action is
    // unbound or that its combination was refused or released.
    std::optional<SimHotKey> registration(HotKeyAction action) const
    {
        for (const auto& hotKey : desktop->hotKeyRegistrations()) {
            if (hotKey.id == id(action)) {
                return hotKey;
            }
        }
        return std::nullopt;
    }

    // The bindings a fresh load of the stored settings gives.
    HotKeyBindings reloadedBindings()
    {
        CorvellaSettings reloaded(defaults, *platform.workspace, *platform.screens);
        reloaded.loadHotKeyBindings();
        return reloaded.hotKeyBindings;
    }
};

// One change has to arrive in three places: the desktop's registrations, the stored settings and
// the store. A failure in one does not show in the others, so each is checked.
TEST_F(ControllerActionTest, SettingAShortcutSavesRegistersAndPublishesIt)
{
    const KeyCombo combo{17, KeyCombo::controlMask | KeyCombo::shiftMask};

    controller->triggerSetShortcut(HotKeyAction::zoom, combo);

    EXPECT_EQ(registration(HotKeyAction::zoom),
              (SimHotKey{17, combo.carbonModifiers, signature, id(HotKeyAction::zoom)}));
    EXPECT_EQ(reloadedBindings().at(HotKeyAction::zoom), combo);
    EXPECT_EQ(store.shortcuts().at(HotKeyAction::zoom), combo);
}

// The refusal must be in place before the trigger, which is when registration is tried. A conflict
// is a binding that is kept but not held.
TEST_F(ControllerActionTest, ARefusedCombinationShowsAsAConflict)
{
    const KeyCombo combo{17, KeyCombo::controlMask};
    desktop->refuseHotKey(combo.keyCode, combo.carbonModifiers);

    controller->triggerSetShortcut(HotKeyAction::promote, combo);

    EXPECT_EQ(store.shortcutConflicts(), std::set<HotKeyAction>{HotKeyAction::promote});
    EXPECT_EQ(reloadedBindings().at(HotKeyAction::promote), combo) << "the binding is kept";
}

// The counts follow the seven defaults: clearing one leaves 6, clearing it again still leaves 6,
// and the reset brings back 7.
TEST_F(ControllerActionTest, ClearingAndResettingShortcuts)
{
    controller->triggerClearShortcut(HotKeyAction::tile);
    EXPECT_FALSE(registration(HotKeyAction::tile));
    EXPECT_FALSE(reloadedBindings().contains(HotKeyAction::tile)) << "stays unbound across a restart";
    EXPECT_FALSE(store.shortcuts().contains(HotKeyAction::tile));
    // The label goes on showing a combination while the action has none.
    EXPECT_EQ(store.tileShortcutLabel(), "Ctrl+Alt+6");

    controller->triggerClearShortcut(HotKeyAction::tile);  // nothing to remove: no error
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 6u);

    controller->triggerResetShortcuts();
    EXPECT_EQ(reloadedBindings(), defaultHotKeyBindings());
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 7u);
    EXPECT_EQ(store.shortcuts(), defaultHotKeyBindings());
}

// While a shortcut records, a combination our hot keys hold must reach the
// recorder: none is held, and they come back with the recorded change, a
// combination that another program took meanwhile as a conflict.
TEST_F(ControllerActionTest, WhileAShortcutRecordsNoHotKeyIsHeldAndTheyComeBackWithTheChange)
{
    const KeyCombo rotate = defaultCombo(HotKeyAction::rotate);
    const KeyCombo promote = defaultCombo(HotKeyAction::promote);
    const KeyCombo recorded{17, KeyCombo::controlMask | KeyCombo::optionMask};

    controller->triggerSetShortcutRecording(true);
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    // False means that no registration took the press, so the keys are free to reach the recorder.
    EXPECT_FALSE(desktop->pressHotKey(rotate.keyCode, rotate.carbonModifiers));
    controller->triggerSetShortcut(HotKeyAction::zoom, recorded);
    // A binding set during recording is saved at once but registered only when recording ends.
    EXPECT_THAT(desktop->hotKeyRegistrations(), IsEmpty());
    EXPECT_EQ(reloadedBindings().at(HotKeyAction::zoom), recorded);
    desktop->refuseHotKey(promote.keyCode, promote.carbonModifiers);

    controller->triggerSetShortcutRecording(false);

    EXPECT_EQ(registration(HotKeyAction::zoom),
              (SimHotKey{recorded.keyCode, recorded.carbonModifiers, signature, id(HotKeyAction::zoom)}));
    // Seven bindings, less the refused one for promote.
    EXPECT_EQ(desktop->hotKeyRegistrations().size(), 6u);
    EXPECT_EQ(store.shortcutConflicts(), std::set<HotKeyAction>{HotKeyAction::promote});
    EXPECT_TRUE(desktop->pressHotKey(rotate.keyCode, rotate.carbonModifiers));
}

// The dashboard is opened directly so that its closing can be seen. A call without a tab is passed
// on as such, with no default filled in, which leaves the window on the tab it has.
TEST_F(ControllerActionTest, OpeningTheSettingsClosesTheDashboardAndKeepsTheTabUnlessGiven)
{
    popover.open(std::nullopt, PopoverViewMode::compact, false);

    controller->triggerOpenSettings(SettingsTab::general);
    controller->triggerOpenSettings(std::nullopt);

    EXPECT_FALSE(popover.isOpen());
    EXPECT_THAT(settingsWindow.shownTabs, ElementsAre(SettingsTab::general, std::nullopt));
}

TEST_F(ControllerActionTest, OpeningOnboardingStartsAtTheWelcomeStep)
{
    popover.open(std::nullopt, PopoverViewMode::compact, false);

    controller->triggerOpenOnboarding();

    EXPECT_FALSE(popover.isOpen());
    EXPECT_THAT(onboarding.shownSteps, ElementsAre(0));
}

// Only the first address has both the https scheme and a host. "https:relative" has the scheme
// without a host, and the rest have another scheme or none. Exactly one open in total shows that
// the other five were dropped.
TEST_F(ControllerActionTest, OnlySecureWebAddressesAreOpenedAsUpdateDownloads)
{
    for (const char* url : {"https://updates.example.org/Corvella-1.2.tar.gz", "http://updates.example.org/c.tar.gz",
                            "file:///etc/passwd", "javascript:alert(1)", "https:relative", "not a url"}) {
        controller->triggerOpenUpdateDownload(url);
    }

    const auto opened = desktop->callLog(SimCallKind::urlOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "https://updates.example.org/Corvella-1.2.tar.gz");
}

// The count comes from the callback given to the controller in makeController, so the test process
// itself keeps running.
TEST_F(ControllerActionTest, QuitAsksTheApplicationToTerminate)
{
    controller->triggerQuit();

    EXPECT_EQ(quitRequests, 1);
}

// The first click opens and the second closes, which makes one opening. The right and Control
// clicks arrive while the dashboard is closed, so an opening by either would raise the count to 2.
TEST_F(ControllerActionTest, TheStatusItemTogglesTheDashboardOnALeftClick)
{
    statusItem.iconGeometry = Rect{2400, 0, 24, 24};
    store.setShowStudioDrawer(true);

    statusItem.onClick(StatusItemClick{});
    ASSERT_EQ(popover.openings.size(), 1u);
    EXPECT_EQ(popover.openings[0].statusItemGeometry, statusItem.iconGeometry);
    EXPECT_TRUE(popover.openings[0].studioOpen);

    statusItem.onClick(StatusItemClick{});
    EXPECT_FALSE(popover.isOpen());

    statusItem.onClick(StatusItemClick{.button = StatusItemButton::right});
    statusItem.onClick(StatusItemClick{.control = true});
    EXPECT_EQ(popover.openings.size(), 1u) << "right and Control clicks do not open the dashboard";
}

// A tray that gives the icon no place of its own (StatusNotifierItem hosts).
TEST_F(ControllerActionTest, WithoutTheIconsPlaceThePanelOpensUnderTheClick)
{
    const Rect clicked{12, 0, 1, 24};

    // Clicks alternate between opening and closing: this one opens, the next closes and the third
    // opens again. The third carries no place and gets none, so the place of an earlier click is
    // not remembered.
    statusItem.onClick(StatusItemClick{.pointerPlace = clicked});
    statusItem.onClick(StatusItemClick{});
    statusItem.onClick(StatusItemClick{});

    ASSERT_EQ(popover.openings.size(), 2u);
    EXPECT_EQ(popover.openings[0].statusItemGeometry, clicked);
    EXPECT_EQ(popover.openings[1].statusItemGeometry, std::nullopt) << "a click of unknown place";

    // Closes the panel, so that the next click opens it and records a third place.
    statusItem.onClick(StatusItemClick{});
    statusItem.iconGeometry = Rect{2400, 0, 24, 24};
    statusItem.onClick(StatusItemClick{.pointerPlace = clicked});
    ASSERT_EQ(popover.openings.size(), 3u);
    EXPECT_EQ(popover.openings[2].statusItemGeometry, statusItem.iconGeometry) << "the icon's own place wins";
}

// The window appears after the launch, so the store can learn of it only through the refresh that
// onOpen starts.
TEST_F(ControllerActionTest, TheLaunchCallbacksRefreshTheStore)
{
    const auto window = addWindow(addTerminal());

    popover.onOpen();
    finishWork();
    ASSERT_EQ(store.slots().size(), 1u);
    EXPECT_EQ(store.slots()[0].id, window);

    popover.onOpenSettingsShortcut();
    EXPECT_THAT(settingsWindow.shownTabs, ElementsAre(std::nullopt));

    desktop->setTrusted(false);
    // Without trust the slots are emptied at once, with no worker job to wait for.
    controller->refreshSlotsForPopover();
    EXPECT_THAT(store.slots(), IsEmpty());
    // Trust has to be back before the callback runs, since the refresh it starts reads the windows
    // again. The one observer is for the single Terminal process.
    desktop->setTrusted(true);
    onboarding.onAccessibilityGranted();
    finishWork();
    EXPECT_TRUE(store.isTrusted());
    EXPECT_EQ(store.slots().size(), 1u);
    EXPECT_EQ(store.activeObserverCount(), 1);
}

} // namespace
} // namespace corvella::testing
