/*
 * Joins the platform, the stored settings, the store and the views into one running application.
 * The constructor only wires references; the launch method loads the settings, registers hot keys
 * and window observers and picks the first screen, and the termination method undoes this once the
 * event loop has ended. Input arrives as hot keys, tray clicks and view commands, and turns into
 * tiling commands or settings changes. A settings change is stored first and then synced into the
 * store, which the views read.
 */
#include "app/CorvellaController.h"

#include <QString>
#include <QUrl>

#include <utility>

#include "app/TilingFeedback.h"
#include "platform/PlatformWords.h"

namespace corvella {

namespace {

// The onboarding steps the launch opens.
constexpr int welcomeStep = 0;
constexpr int permissionStep = 1;

// In milliseconds; used when a trusted, already onboarded launch arranges windows by itself.
constexpr std::uint64_t launchDelayMilliseconds = 250;

} // namespace

// Nothing is registered with the system yet: that waits for applicationDidFinishLaunching. The
// referenced objects must outlive the controller, and the platform's pointers dereferenced here
// must be set. C++ initialises members in the order the class declares them, not in the order of
// this list, so windowServices_ has to stay declared ahead of the worker and the observer manager
// that take it.
CorvellaController::CorvellaController(Platform& platform, UserDefaults& defaults, CorvellaStore& store,
                                       UpdateChecker& updateChecker, Scheduler& scheduler,
                                       Executor& workerExecutor, Executor& completionExecutor,
                                       ControllerServices services, std::function<void()> quitApplication)
    : platform_(platform)
    , windowServices_{*platform.accessibility, *platform.windowServer, *platform.workspace}
    , settings_(defaults, *platform.workspace, *platform.screens)
    , store_(store)
    , updateChecker_(updateChecker)
    , scheduler_(scheduler)
    , services_(services)
    , quitApplication_(std::move(quitApplication))
    , worker_(windowServices_, workerExecutor, completionExecutor)
    // Both managers are members and remove their platform callbacks when they
    // go, so these callbacks never outlive the controller.
    , observerManager_(windowServices_, [this](const std::string& reason) { handleSystemEvent(reason); })
    , hotKeyManager_(*platform.hotKeys, [this](HotKeyAction action) { handleHotKey(action); })
{
}

CorvellaController::~CorvellaController()
{
    // A delegate set by someone else in the meantime is left in place.
    if (store_.delegate() == this) {
        store_.setDelegate(nullptr);
    }
}

// Lifecycle ------------------------------------------------------------------

void CorvellaController::applicationDidFinishLaunching()
{
    // Asked before anything is registered: it looks at stored keys only.
    const bool firstRun = settings_.isFirstRun();
    settings_.registerDefaults();
    settings_.loadDisplayProfiles();
    settings_.loadCustomTerminalApps();
    // Has to precede the install below, which registers whatever bindings are loaded by then.
    settings_.loadHotKeyBindings();
    store_.setDelegate(this);
    wireServices();
    hotKeyManager_.install(settings_.hotKeyBindings);
    // Scope and watched apps are set before the sync, so that the observers start from the stored
    // selection; watchManagedApps repeats these steps when the selection changes.
    observerManager_.scope = settings_.appScopeMode();
    observerManager_.watchedBundleIDs = settings_.enabledBundleIDs();
    observerManager_.installSystemObserversIfNeeded();
    observerManager_.syncAXObservers();
    syncStoreMetadata();
    updateStatusIcon();
    updateFallbackTimer();
    showFirstScreen(firstRun);
}

void CorvellaController::wireServices()
{
    services_.statusItem.onClick = lifetime_.wrap([this](StatusItemClick click) { handleStatusButtonClick(click); });
    // The model is built when the tray item asks for it, so the menu shows the state of that
    // moment.
    services_.statusItem.currentQuickMenu = [this] { return quickMenuModel(); };
    services_.popover.onOpen = lifetime_.wrap([this] {
        // Named so that it lives to the end of the callback: both calls below then run inside the
        // scope, where an unnamed temporary would be gone at once.
        const AXBatchScope look = lookAtDesktopOnce();
        syncStoreMetadata();
        refreshSlotsForPopover();
    });
    services_.popover.onOpenSettingsShortcut = lifetime_.wrap([this] {
        services_.popover.close();
        syncStoreMetadata();
        services_.settingsWindow.show(std::nullopt);
    });
    services_.onboarding.onAccessibilityGranted = lifetime_.wrap([this] { followTrustChange(); });
    updateChecker_.onStatusChange = lifetime_.wrap([this] { syncStoreMetadata(); });
}

// Serves both directions, since requestAccess calls it whenever the answer differs from the stored
// one, for a grant as well as for a loss.
void CorvellaController::followTrustChange()
{
    observerManager_.syncAXObservers();
    syncStoreMetadata();
    updateStatusIcon();
    refreshSlotsForPopover();
}

// Without trust, a first run opens step 0 and a later one step 1. With trust, a first run still
// opens step 0. Only a trusted later run skips onboarding and arranges the windows, or just
// refreshes the slots when automatic tiling is off.
void CorvellaController::showFirstScreen(bool firstRun)
{
    if (!isTrusted()) {
        services_.onboarding.show(firstRun ? welcomeStep : permissionStep);
        return;
    }
    if (firstRun) {
        services_.onboarding.show(welcomeStep);
        return;
    }
    settings_.setHasCompletedOnboarding(true);
    if (settings_.automaticTiling()) {
        scheduleArrangement(launchDelayMilliseconds, false);
    } else {
        refreshSlotsForPopover();
    }
}

void CorvellaController::applicationWillTerminate()
{
    // Tiles, zooms and restores still queued would move windows after quit.
    worker_.stop();
    // Pending timers go too, as their callbacks could otherwise start new passes during shutdown.
    debounceTimer_.cancel();
    tileSlot_.cancel();
    inspectSlot_.cancel();
    if (fallbackTimer_) {
        fallbackTimer_->cancel();
        fallbackTimer_.reset();
    }
    services_.overlay.dismissAll();
    observerManager_.stop();
    hotKeyManager_.unregisterAll();
    hotKeyManager_.removeHandler();
}

void CorvellaController::requestAccess()
{
    // On X11 asking is checking again: what the check finds shows at once.
    const bool trusted = platform_.accessibility->isTrustedWithPrompt();
    // The store holds the answer of the last sync, so this detects a change since then.
    if (trusted != store_.isTrusted()) {
        followTrustChange();
    }
    if (trusted) {
        return;
    }
    const char* settingsPage = platformWords().accessSettingsAddress;
    // The null test comes first and guards the call; a page that fails to open falls through to
    // the HUD.
    if (settingsPage != nullptr && platform_.workspace->openURL(settingsPage)) {
        return;
    }
    // With no page to send the user to, the answer is told here, whatever the
    // HUD setting: it answers the user's own request, as a page opening would.
    presentHUD(TilingFeedback::accessMissingHUD());
}

// Events and dispatch --------------------------------------------------------

void CorvellaController::handleHotKey(HotKeyAction action)
{
    // For the rotations the first argument is the direction, true being clockwise; the last
    // argument of these commands asks for feedback.
    switch (action) {
    case HotKeyAction::tile:
        tileNow(true);
        break;
    case HotKeyAction::zoom:
        toggleZoom(std::nullopt, true);
        break;
    case HotKeyAction::promote:
        promoteWindow(std::nullopt, true);
        break;
    case HotKeyAction::rotate:
        rotateSlots(true, true);
        break;
    case HotKeyAction::rotateCounterClockwise:
        rotateSlots(false, true);
        break;
    case HotKeyAction::cycleLayout:
        cycleLayout();
        break;
    case HotKeyAction::toggleAuto:
        toggleAutomaticTiling();
        break;
    }
}

void CorvellaController::cycleLayout()
{
    const LayoutPreset preset = next(settings_.activeLayoutConfig().preset);
    triggerSelectPreset(preset);
    // The gap is read again after the switch, so the message carries that of the layout now
    // active.
    showHUD(TilingFeedback::layoutSwitchedHUD(preset, settings_.activeLayoutConfig().gap));
}

void CorvellaController::toggleAutomaticTiling()
{
    const bool wasAutomatic = settings_.automaticTiling();
    triggerSetAutomatic(!wasAutomatic);
    // Receives the state before the toggle, not the new one.
    showHUD(TilingFeedback::automaticTilingHUD(wasAutomatic, store_.tileShortcutLabel()));
}

void CorvellaController::showHUD(const SpatialHUDMessage& message)
{
    if (store_.showHUDFeedback()) {
        presentHUD(message);
    }
}

// Skips the user's HUD setting, which showHUD checks. With no active display the message is
// dropped.
void CorvellaController::presentHUD(const SpatialHUDMessage& message)
{
    if (const auto active = activeDisplay()) {
        services_.overlay.showHUD(message, active->display);
    }
}

void CorvellaController::handleStatusButtonClick(const StatusItemClick& click)
{
    // A left click with Control held counts as a right click; other clicks toggle the popover.
    if (click.button == StatusItemButton::right || click.control) {
        showQuickContextMenu();
        return;
    }
    if (services_.popover.isOpen()) {
        services_.popover.close();
    } else {
        services_.popover.open(statusItemAnchor(click), store_.viewMode(), store_.showStudioDrawer());
    }
}

std::optional<Rect> CorvellaController::statusItemAnchor(const StatusItemClick& click) const
{
    if (const auto geometry = services_.statusItem.geometry()) {
        return geometry;
    }
    // A tray that does not tell where the icon is: where it was clicked.
    return click.pointerPlace;
}

// Commands with feedback, as the views send them ---------------------------

void CorvellaController::tileNow() { tileNow(true); }
void CorvellaController::toggleZoom(std::optional<std::uint32_t> windowID) { toggleZoom(windowID, true); }
void CorvellaController::promoteWindow(std::optional<std::uint32_t> windowID) { promoteWindow(windowID, true); }
// Views rotate clockwise only; the other direction comes from its hot key.
void CorvellaController::rotateSlots() { rotateSlots(true, true); }
void CorvellaController::undoLastTile() { undoLastTile(true); }

// Shortcuts, windows and the application -------------------------------------

void CorvellaController::triggerSetShortcut(HotKeyAction action, KeyCombo combo)
{
    // An action holds one combination, so a new one replaces the old.
    settings_.hotKeyBindings.insert_or_assign(action, combo);
    applyShortcutChange();
}

void CorvellaController::triggerClearShortcut(HotKeyAction action)
{
    settings_.hotKeyBindings.erase(action);
    applyShortcutChange();
}

void CorvellaController::triggerResetShortcuts()
{
    settings_.hotKeyBindings = defaultHotKeyBindings();
    applyShortcutChange();
}

void CorvellaController::triggerSetShortcutRecording(bool recording)
{
    if (recording) {
        // While a shortcut is being recorded, pressing a combination in use must not run its
        // action.
        hotKeyManager_.suspend();
        return;
    }
    // Taken back, another program may hold one of the combinations by now.
    hotKeyManager_.resume();
    syncStoreMetadata();
}

// Installing comes before the sync, so the store reflects the outcome of the registration.
void CorvellaController::applyShortcutChange()
{
    settings_.saveHotKeyBindings();
    hotKeyManager_.install(settings_.hotKeyBindings);
    syncStoreMetadata();
    updateStatusIcon();
}

void CorvellaController::triggerSetRaiseOnManualTile(bool raise)
{
    settings_.setRaiseOnManualTile(raise);
    syncStoreMetadata();
}

void CorvellaController::triggerOpenSettings(std::optional<SettingsTab> tab)
{
    services_.popover.close();
    syncStoreMetadata();
    services_.settingsWindow.show(tab);
}

void CorvellaController::triggerOpenOnboarding()
{
    services_.popover.close();
    syncStoreMetadata();
    services_.onboarding.show(welcomeStep);
}

void CorvellaController::triggerOpenUpdateDownload(std::string url)
{
    // The address comes from the update feed: only a secure web address is
    // handed to the system, never another scheme a handler might act on.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (address.isValid() && address.scheme() == QStringLiteral("https") && !address.host().isEmpty()) {
        platform_.workspace->openURL(url);
    }
}

void CorvellaController::triggerQuit()
{
    // This only requests the end of the event loop; applicationWillTerminate runs after the loop
    // has returned.
    if (quitApplication_) {
        quitApplication_();
    }
}

} // namespace corvella
