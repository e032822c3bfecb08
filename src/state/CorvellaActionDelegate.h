#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/KeyCombo.h"
#include "core/LayoutPreset.h"
#include "state/SettingsTab.h"
#include "state/StoreTypes.h"
#include "windows/HotKeyAction.h"
#include "windows/ManagedApp.h"

namespace corvella {

// The commands the views send through the store. The controller implements
// every operation; each runs on the main thread, returns nothing and reports
// failures through the store (status message) rather than to the caller.
// Window numbers are the window list's 32-bit numbers.
class CorvellaActionDelegate {
public:
    virtual ~CorvellaActionDelegate() = default;

    // Tiling and window commands, all with feedback.
    virtual void tileNow() = 0;
    virtual void toggleZoom(std::optional<std::uint32_t> windowID) = 0;
    virtual void promoteWindow(std::optional<std::uint32_t> windowID) = 0;
    virtual void rotateSlots() = 0;
    virtual void undoLastTile() = 0;
    virtual void triggerFocusWindow(std::uint32_t windowID) = 0;
    virtual void triggerSwapSlots(std::uint32_t dragged, std::uint32_t target) = 0;
    virtual void requestAccess() = 0;

    // Layout and display settings.
    virtual void triggerSelectPreset(LayoutPreset preset) = 0;
    virtual void triggerSelectGap(double gap) = 0;
    virtual void triggerSetOuterMarginLinked(bool linked) = 0;
    virtual void triggerSetOuterMargin(double margin) = 0;
    virtual void triggerSetMainRatio(double ratio) = 0;
    virtual void triggerChooseAutomaticDisplay() = 0;
    virtual void triggerChoosePinnedDisplay(std::optional<std::string> uuid, std::string name) = 0;
    virtual void triggerTogglePerDisplayProfile(bool enabled) = 0;

    // Managed applications.
    virtual void triggerSetAppScopeMode(AppScopeMode mode) = 0;
    virtual void triggerApplyAppPreset(AppBundlePreset preset) = 0;
    virtual void triggerToggleTerminal(std::string bundleID) = 0;
    virtual void triggerAddRunningApp(std::string name, std::string bundleID) = 0;
    virtual void triggerAddCustomTerminalApp() = 0;
    virtual void triggerRemoveCustomTerminalApp(std::string bundleID) = 0;
    virtual void triggerLaunchTerminal() = 0;

    // General settings and the application.
    virtual void triggerSetAutomatic(bool automatic) = 0;
    virtual void triggerSetLaunchAtLogin(bool enabled) = 0;
    virtual void triggerSetViewMode(PopoverViewMode mode) = 0;
    virtual void triggerSetShowStudioDrawer(bool shown) = 0;
    virtual void triggerSetMenuBarStyle(MenuBarIconStyle style) = 0;
    virtual void triggerSetShowMenuBarCount(bool shown) = 0;
    virtual void triggerSetShowHUDFeedback(bool shown) = 0;
    virtual void triggerSetShowSlotFlash(bool shown) = 0;
    virtual void triggerCheckForUpdates() = 0;
    virtual void triggerCompleteOnboarding(bool tileNow) = 0;
    virtual void triggerResetAllPreferences() = 0;
    virtual void triggerTestHUD() = 0;
    virtual void triggerRelaunchApp() = 0;

    // Shortcuts, windows and the application.
    virtual void triggerSetShortcut(HotKeyAction action, KeyCombo combo) = 0;
    virtual void triggerClearShortcut(HotKeyAction action) = 0;
    virtual void triggerResetShortcuts() = 0;
    // A shortcut is being recorded, or no longer is: meanwhile our global hot
    // keys are released, so that a combination they hold reaches the
    // recorder instead of running its action.
    virtual void triggerSetShortcutRecording(bool recording) = 0;
    virtual void triggerSetRaiseOnManualTile(bool raise) = 0;
    virtual void triggerOpenSettings(std::optional<SettingsTab> tab) = 0;
    virtual void triggerOpenOnboarding() = 0;
    virtual void triggerOpenUpdateDownload(std::string url) = 0;
    virtual void triggerQuit() = 0;
};

} // namespace corvella
