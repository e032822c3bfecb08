// The commands of CorvellaController that the slot commands, the quick menu
// and the remaining layout, display, app and general actions fill in. Until
// they land, each of these does nothing.

#include "app/CorvellaController.h"

namespace corvella {

// Gives commands of the controller empty bodies, so calls to them link and return at once.
// Arguments are dropped unread: a call here writes no setting, publishes nothing to the store and
// starts no retile. The parameters stay unnamed because no body uses them, which also avoids
// unused-parameter warnings.
void CorvellaController::toggleZoom(std::optional<std::uint32_t>, bool) {}
void CorvellaController::promoteWindow(std::optional<std::uint32_t>, bool) {}
void CorvellaController::rotateSlots(bool, bool) {}
void CorvellaController::undoLastTile(bool) {}
void CorvellaController::triggerFocusWindow(std::uint32_t) {}
// Neither number is looked up, so swapping 7 with 7 returns just as swapping 7 with 8 does.
void CorvellaController::triggerSwapSlots(std::uint32_t, std::uint32_t) {}
void CorvellaController::showQuickContextMenu() {}

void CorvellaController::triggerSelectGap(double) {}
void CorvellaController::triggerSetOuterMarginLinked(bool) {}
void CorvellaController::triggerSetOuterMargin(double) {}
void CorvellaController::triggerSetMainRatio(double) {}
void CorvellaController::triggerChooseAutomaticDisplay() {}
void CorvellaController::triggerChoosePinnedDisplay(std::optional<std::string>, std::string) {}
void CorvellaController::triggerTogglePerDisplayProfile(bool) {}

// The settings' setters are not called from here, so appScopeMode() and enabledBundleIDs() read
// the same before and after.
void CorvellaController::triggerSetAppScopeMode(AppScopeMode) {}
void CorvellaController::triggerApplyAppPreset(AppBundlePreset) {}
// The string is taken by value, so it is built for the call and destroyed on return although
// nothing reads it.
void CorvellaController::triggerToggleTerminal(std::string) {}
void CorvellaController::triggerAddRunningApp(std::string, std::string) {}
void CorvellaController::triggerAddCustomTerminalApp() {}
void CorvellaController::triggerRemoveCustomTerminalApp(std::string) {}
void CorvellaController::triggerLaunchTerminal() {}

void CorvellaController::triggerSetLaunchAtLogin(bool) {}
void CorvellaController::triggerSetViewMode(PopoverViewMode) {}
void CorvellaController::triggerSetShowStudioDrawer(bool) {}
void CorvellaController::triggerSetMenuBarStyle(MenuBarIconStyle) {}
void CorvellaController::triggerSetShowMenuBarCount(bool) {}
void CorvellaController::triggerSetShowHUDFeedback(bool) {}
void CorvellaController::triggerSetShowSlotFlash(bool) {}
// Sets no message, so the caller gets no sign of the call.
void CorvellaController::triggerCheckForUpdates() {}
void CorvellaController::triggerCompleteOnboarding(bool) {}
void CorvellaController::triggerResetAllPreferences() {}
void CorvellaController::triggerTestHUD() {}
void CorvellaController::triggerRelaunchApp() {}

} // namespace corvella
