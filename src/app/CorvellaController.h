#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CorvellaSettings.h"
#include "app/LifetimeGuard.h"
#include "app/TaskSlot.h"
#include "app/UpdateChecker.h"
#include "app/UserDefaults.h"
#include "core/DisplayLayoutConfig.h"
#include "core/DisplaySelection.h"
#include "core/Geometry.h"
#include "core/SlotOrderMemory.h"
#include "core/TilingStateMachine.h"
#include "platform/Executor.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "state/AppChooser.h"
#include "state/CorvellaActionDelegate.h"
#include "state/CorvellaStore.h"
#include "state/OnboardingWindow.h"
#include "state/OverlayPresenter.h"
#include "state/PopoverPanel.h"
#include "state/ScreenScale.h"
#include "state/SettingsWindow.h"
#include "state/SpatialHUDMessage.h"
#include "state/StatusItem.h"
#include "windows/AXObserverManager.h"
#include "windows/HotKeyManager.h"
#include "windows/WindowSystemServices.h"
#include "windows/WindowWorker.h"

namespace corvella {

// The windows and overlays of the program, as the controller reaches them,
// and the toolkit's screen scale.
struct ControllerServices {
    PopoverPanel& popover;
    SettingsWindow& settingsWindow;
    OnboardingWindow& onboarding;
    OverlayPresenter& overlay;
    StatusItem& statusItem;
    AppChooser& appChooser;
    ScreenScale& screenScale;
};

// The one owner of the application's state: it starts the program up, turns
// system events, hot keys and the views' commands into tiling passes and
// setting changes, and projects everything the views show into the store.
//
// Main thread only. Every object handed in must outlive the controller; the
// worker executor must stop running jobs before the platform goes away.
// Callbacks the controller hands to others do nothing once it is destroyed.
class CorvellaController final : public CorvellaActionDelegate {
public:
    CorvellaController(Platform& platform, UserDefaults& defaults, CorvellaStore& store,
                       UpdateChecker& updateChecker, Scheduler& scheduler, Executor& workerExecutor,
                       Executor& completionExecutor, ControllerServices services,
                       std::function<void()> quitApplication);
    ~CorvellaController() override;

    CorvellaController(const CorvellaController&) = delete;
    CorvellaController& operator=(const CorvellaController&) = delete;

    // Lifecycle ---------------------------------------------------------------

    // Registers the settings, wires the services, installs hot keys and
    // observers, and decides what the user sees first.
    void applicationDidFinishLaunching();
    // Drops the worker's queued jobs, cancels the tasks and timers and gives
    // up every overlay, observer and hot key.
    void applicationWillTerminate();

    // Events and dispatch -----------------------------------------------------

    // The observer manager's reason strings ("ax:...", "appLaunched:...", ...).
    void handleSystemEvent(const std::string& reason);
    void handleHotKey(HotKeyAction action);
    // Left click toggles the dashboard; a right or Control click opens the
    // quick menu.
    void handleStatusButtonClick(const StatusItemClick& click);

    // The tiling commands with their feedback switch.
    void tileNow(bool showFeedback);
    void toggleZoom(std::optional<std::uint32_t> windowID, bool showFeedback);
    void promoteWindow(std::optional<std::uint32_t> windowID, bool showFeedback);
    void rotateSlots(bool clockwise, bool showFeedback);
    void undoLastTile(bool showFeedback);

    // Store projection --------------------------------------------------------

    // Copies everything the views show, but the slot list, into the store.
    void syncStoreMetadata();
    // Publishes the slots a pass would produce, without moving any window.
    void refreshSlotsForPopover();
    void updateStatusIcon();

    // CorvellaActionDelegate --------------------------------------------------

    void tileNow() override;
    void toggleZoom(std::optional<std::uint32_t> windowID) override;
    void promoteWindow(std::optional<std::uint32_t> windowID) override;
    void rotateSlots() override;
    void undoLastTile() override;
    void triggerFocusWindow(std::uint32_t windowID) override;
    void triggerSwapSlots(std::uint32_t dragged, std::uint32_t target) override;
    void requestAccess() override;

    void triggerSelectPreset(LayoutPreset preset) override;
    void triggerSelectGap(double gap) override;
    void triggerSetOuterMarginLinked(bool linked) override;
    void triggerSetOuterMargin(double margin) override;
    void triggerSetMainRatio(double ratio) override;
    void triggerChooseAutomaticDisplay() override;
    void triggerChoosePinnedDisplay(std::optional<std::string> uuid, std::string name) override;
    void triggerTogglePerDisplayProfile(bool enabled) override;

    void triggerSetAppScopeMode(AppScopeMode mode) override;
    void triggerApplyAppPreset(AppBundlePreset preset) override;
    void triggerToggleTerminal(std::string bundleID) override;
    void triggerAddRunningApp(std::string name, std::string bundleID) override;
    void triggerAddCustomTerminalApp() override;
    void triggerRemoveCustomTerminalApp(std::string bundleID) override;
    void triggerLaunchTerminal() override;

    void triggerSetAutomatic(bool automatic) override;
    void triggerSetLaunchAtLogin(bool enabled) override;
    void triggerSetViewMode(PopoverViewMode mode) override;
    void triggerSetShowStudioDrawer(bool shown) override;
    void triggerSetMenuBarStyle(MenuBarIconStyle style) override;
    void triggerSetShowMenuBarCount(bool shown) override;
    void triggerSetShowHUDFeedback(bool shown) override;
    void triggerSetShowSlotFlash(bool shown) override;
    void triggerCheckForUpdates() override;
    void triggerCompleteOnboarding(bool tileNow) override;
    void triggerResetAllPreferences() override;
    void triggerTestHUD() override;
    void triggerRelaunchApp() override;

    void triggerSetShortcut(HotKeyAction action, KeyCombo combo) override;
    void triggerClearShortcut(HotKeyAction action) override;
    void triggerResetShortcuts() override;
    void triggerSetShortcutRecording(bool recording) override;
    void triggerSetRaiseOnManualTile(bool raise) override;
    void triggerOpenSettings(std::optional<SettingsTab> tab) override;
    void triggerOpenOnboarding() override;
    void triggerOpenUpdateDownload(std::string url) override;
    void triggerQuit() override;

private:
    // A zoomed window and where it was before the zoom.
    struct ZoomedWindow {
        std::uint32_t id = 0;
        Rect savedFrame;  // top-left-origin global coordinates

        friend bool operator==(const ZoomedWindow&, const ZoomedWindow&) = default;
    };

    // How a pass runs (see arrange).
    struct PassOptions {
        bool force = false;       // arrange even when the state machine would skip
        bool isManual = false;    // raise windows, keep the undo frames, activate apps
        bool debounce = false;    // defer a changed layout until it is seen twice
        bool showDefaultHUD = false;
        std::optional<SpatialHUDMessage> hudOverride;  // shown instead of the default toast
        bool flashSlots = false;
    };

    // What a tile task carries from the start of its pass to its publication.
    struct TilePass {
        TaskSlot::Generation generation = 0;
        LayoutObservation observation;
        PassOptions options;
        DisplayLayoutConfig config;
        DisplayInfo target;
    };

    // The target display among the current screens, its frames and its
    // scale, resolved afresh by every operation.
    struct ActiveDisplay {
        DisplayInfo display;
        Rect frame;         // top-left-origin global coordinates, pixels
        Rect usableFrame;   // likewise
        double devicePixelRatio = 1;  // pixels per point on this display

        // The configuration (in points, as the settings and the views have
        // it) with its gap and margin in this display's pixels, the form in
        // which every layout of windows on it is computed and compared.
        DisplayLayoutConfig inPixels(const DisplayLayoutConfig& config) const;
    };

    // Lifecycle (CorvellaController.cpp)
    void wireServices();
    // Brings observers, store, icon and slots in line with trust that changed.
    void followTrustChange();
    void showFirstScreen(bool firstRun);
    void cycleLayout();
    void toggleAutomaticTiling();
    void showHUD(const SpatialHUDMessage& message);
    // The same, whether or not HUD feedback is on.
    void presentHUD(const SpatialHUDMessage& message);
    void applyShortcutChange();
    void showQuickContextMenu();
    // Where the panel opened by `click` is placed under.
    std::optional<Rect> statusItemAnchor(const StatusItemClick& click) const;

    // Scheduling (ControllerScheduling.cpp)
    void scheduleArrangement(std::uint64_t delayMilliseconds, bool debounce);
    void updateFallbackTimer();
    void fallbackTick();

    // The pass (TilingPass.cpp)
    void arrange(const PassOptions& options);
    void finishTilePass(const TilePass& pass, const TileResult& result);
    void publishArrangement(const TilePass& pass, const TileResult& result);
    void publishNothingArranged(const TilePass& pass, const TileResult& result);
    void activateRaisedApplications(const std::vector<std::int32_t>& pids);
    void retryIfPartial(const TilePass& pass, const TileResult& result);
    void emitSlotFlash(const std::vector<SlotSnapshot>& slots);
    void forcedQuietPass();

    // Slot commands (SlotCommands.cpp)
    void zoomWindow(std::uint32_t windowID, const ActiveDisplay& target, const DisplayLayoutConfig& config,
                    bool showFeedback);
    void finishZoom(TaskSlot::Generation generation, const std::optional<ZoomResult>& result, bool showFeedback);
    void restoreZoomedWindow(const ActiveDisplay& target, const DisplayLayoutConfig& config, bool showFeedback);
    void finishZoomRestore(const RestoreResult& result, const SpatialHUDMessage& toast, bool showFeedback);
    void finishUndo(const RestoreResult& result, bool showFeedback);
    void finishFocus(const std::optional<FocusResult>& result);
    // The slot order promote and rotate start from.
    std::vector<std::uint32_t> slotOrderToStartFrom(const std::vector<VisibleWindow>& visible) const;
    // The toast of a window task, shown only when its command asked for feedback.
    void showCommandHUD(bool showFeedback, const SpatialHUDMessage& message);

    // Quick menu (QuickMenu.cpp)
    QuickMenuModel quickMenuModel();
    QuickMenuItem commandItem(std::string title, std::function<void()> command);
    QuickMenuItem hotKeyItem(std::string title, HotKeyAction action, std::function<void()> command);
    // The key of a bound action, shown only while its hot key is registered.
    std::optional<std::string> hotKeyEquivalent(HotKeyAction action) const;
    QuickMenuItem layoutMenu(LayoutPreset activePreset);
    QuickMenuItem gapMenu(double activeGap);
    QuickMenuItem viewModeMenu();

    // Layout and display actions (LayoutActions.cpp)
    // Which steps of the shared end of a layout or display change run.
    struct LayoutChangeTail {
        bool redrawIcon = true;
        bool refreshWhenManual = true;  // refresh the slots when automatic tiling is off
    };
    std::optional<std::string> activeDisplayKey() const;
    // Applies the change to the active display's profile when it has one,
    // else to the global layout settings, and saves it.
    void changeActiveLayout(const std::function<void(DisplayLayoutConfig&)>& change);
    // Starts the retile decision afresh, publishes, then retiles or refreshes.
    void finishLayoutChange(LayoutChangeTail tail);
    // A forced quiet pass when automatic tiling is on, else a slot refresh.
    void retileOrRefresh();

    // Managed-app actions (AppActions.cpp)
    void applyEnabledTerminals(const std::set<std::string>& bundleIDs);
    // After the managed set changed: forget the window state, observe the
    // new set, publish, then retile or refresh.
    void applyAppSelection();
    void watchManagedApps();
    // The state machine, slot order, zoom record and undo frames.
    void forgetWindowState();
    // The catalogue followed by the custom apps.
    std::vector<ManagedApp> knownApps() const;

    // Shared lookups (StoreProjection.cpp)
    std::optional<ActiveDisplay> activeDisplay(const std::vector<DisplayInfo>& screens) const;
    std::optional<ActiveDisplay> activeDisplay() const;
    std::vector<std::string> sortedEnabledBundleIDs() const;
    // What a tile or an inspect asks the worker to arrange: the windows on
    // the target in the configuration laid out in its pixels, from the
    // remembered slot order.
    ArrangementRequest arrangementRequest(std::vector<VisibleWindow> visible, const ActiveDisplay& target,
                                          const DisplayLayoutConfig& laidOut) const;
    bool isTrusted() const;
    // Until it goes, the desktop is looked at once: the backend answers the
    // trust, the screens, the running applications and the window list from
    // its first reads of them (one batch on the main thread).
    AXBatchScope lookAtDesktopOnce() const;
    void syncSettingsAndLayout(const std::vector<DisplayInfo>& screens, const std::optional<ActiveDisplay>& active);
    void syncApplications();
    void syncRecords();

    Platform& platform_;
    WindowSystemServices windowServices_;
    CorvellaSettings settings_;
    CorvellaStore& store_;
    UpdateChecker& updateChecker_;
    Scheduler& scheduler_;
    ControllerServices services_;
    std::function<void()> quitApplication_;
    WindowWorker worker_;
    AXObserverManager observerManager_;
    HotKeyManager hotKeyManager_;

    TilingStateMachine stateMachine_{TilingStateMachine::defaultMaxRetries};
    SlotOrderMemory slotMemory_{{}, SlotOrderMemory::defaultMaxEntries};
    std::vector<std::uint32_t> lastArrangedIDs_;
    std::map<std::uint32_t, Rect> undoFrames_;
    // The pre-tile frames of manual passes that a later command overtook
    // before they published, earliest first: the manual pass that overtook
    // them found the windows already moved. Whatever publishes next in the
    // tile slot ends them; a manual pass puts them into its undo frames.
    std::map<std::uint32_t, Rect> overtakenPreTileFrames_;
    std::optional<ZoomedWindow> zoomedWindow_;
    std::optional<std::string> lastMessage_;

    TimerHandle debounceTimer_;
    std::optional<TimerHandle> fallbackTimer_;
    // Shared by passes and by zoom, zoom restore and undo.
    TaskSlot tileSlot_;
    TaskSlot inspectSlot_;
    // The pass that set the store's tiling flag; only that pass clears it.
    std::optional<TaskSlot::Generation> tilingFlagOwner_;

    // Last, so that it goes first when the controller is destroyed.
    LifetimeGuard lifetime_;
};

} // namespace corvella
