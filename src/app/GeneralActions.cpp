// The general actions of CorvellaController: automatic tiling, the login
// item, the dashboard's and the status item's appearance, the feedback
// switches, finishing onboarding, the reset of every setting, the test HUD and
// the relaunch.

#include "app/ControllerLog.h"
#include "app/CorvellaController.h"
#include "app/TilingFeedback.h"

namespace corvella {

void CorvellaController::triggerSetAutomatic(bool automatic)
{
    settings_.setAutomaticTiling(automatic);
    stateMachine_.reset();
    updateFallbackTimer();
    syncStoreMetadata();
    updateStatusIcon();
    // Turning it off leaves the windows where they are, without a refresh.
    if (settings_.automaticTiling()) {
        forcedQuietPass();
    }
}

void CorvellaController::triggerSetLaunchAtLogin(bool enabled)
{
    LoginItems& loginItems = *platform_.loginItems;
    const LoginItemResult result = enabled ? loginItems.registerItem() : loginItems.unregisterItem();
    if (result.succeeded) {
        lastMessage_ = TilingFeedback::launchAtLoginMessage(enabled);
    } else {
        // The login item keeps whatever state the system left it in.
        qCCritical(controllerLog, "Launch at Login update failed: %s", result.errorMessage.c_str());
        lastMessage_ = TilingFeedback::launchAtLoginFailedMessage;
    }
    syncStoreMetadata();
}

void CorvellaController::triggerSetViewMode(PopoverViewMode mode)
{
    settings_.setPopoverViewMode(mode);
    store_.setViewMode(mode);
    // A closed panel ignores this and opens in the new mode next time.
    services_.popover.resizeKeepingTopRightPinned(mode, store_.showStudioDrawer());
}

void CorvellaController::triggerSetShowStudioDrawer(bool shown)
{
    // Never stored: the drawer starts closed at every launch.
    store_.setShowStudioDrawer(shown);
    services_.popover.resizeKeepingTopRightPinned(store_.viewMode(), shown);
}

void CorvellaController::triggerSetMenuBarStyle(MenuBarIconStyle style)
{
    settings_.setMenuBarIconStyle(style);
    store_.setMenuBarStyle(style);
    updateStatusIcon();
}

void CorvellaController::triggerSetShowMenuBarCount(bool shown)
{
    settings_.setShowMenuBarCount(shown);
    store_.setShowMenuBarCount(shown);
    updateStatusIcon();
}

// The next pass reads these from the store.
void CorvellaController::triggerSetShowHUDFeedback(bool shown)
{
    settings_.setShowHUDFeedback(shown);
    store_.setShowHUDFeedback(shown);
}

void CorvellaController::triggerSetShowSlotFlash(bool shown)
{
    settings_.setShowSlotFlash(shown);
    store_.setShowSlotFlash(shown);
}

void CorvellaController::triggerCompleteOnboarding(bool tileWindows)
{
    settings_.setHasCompletedOnboarding(true);
    syncStoreMetadata();
    if (isTrusted()) {
        if (tileWindows) {
            tileNow(true);
        } else {
            refreshSlotsForPopover();
        }
    }
    // The status item always exists; without a tray geometry the panel
    // places itself at the top right of the screen.
    services_.popover.open(services_.statusItem.geometry(), store_.viewMode(), store_.showStudioDrawer());
}

void CorvellaController::triggerResetAllPreferences()
{
    // "HasCompletedOnboarding" and the login item stay. The held values are
    // not saved: their settings stay absent until the next change.
    settings_.resetAllPreferences();
    settings_.displayProfiles = DisplayProfileStore{};
    settings_.customTerminalApps.clear();
    settings_.hotKeyBindings = defaultHotKeyBindings();
    forgetWindowState();
    hotKeyManager_.install(settings_.hotKeyBindings);
    watchManagedApps();
    updateFallbackTimer();
    syncStoreMetadata();
    updateStatusIcon();
    if (settings_.automaticTiling() && isTrusted()) {
        forcedQuietPass();
    }
}

void CorvellaController::triggerTestHUD()
{
    const DisplayLayoutConfig config = settings_.activeLayoutConfig();
    const auto& slots = store_.slots();
    const std::string displayName = store_.activeDisplay() ? store_.activeDisplay()->name : "Display";
    const std::size_t paneCount = slots.empty() ? 1 : slots.size();
    // The display goes to the overlay as every other toast's does.
    showHUD(TilingFeedback::arrangedHUD(paneCount, config.preset, config.gap, displayName));
    if (!slots.empty()) {
        emitSlotFlash(slots);
    }
}

void CorvellaController::triggerRelaunchApp()
{
    // The new instance can take the hot keys only once the server has
    // released ours; unregistering waits for that.
    hotKeyManager_.unregisterAll();
    if (platform_.workspace->startNewInstance()) {
        triggerQuit();
        return;
    }
    // Quitting now would leave the user with no instance at all.
    qCCritical(controllerLog, "Relaunch failed: the new instance could not be started");
    hotKeyManager_.install(settings_.hotKeyBindings);
    syncStoreMetadata();
}

} // namespace corvella
