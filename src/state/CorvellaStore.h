#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DisplaySelection.h"
#include "core/Geometry.h"
#include "core/Grid.h"
#include "core/LayoutPreset.h"
#include "state/CorvellaActionDelegate.h"
#include "state/StoreTypes.h"
#include "windows/HotKeyAction.h"
#include "windows/ManagedApp.h"
#include "windows/SlotSnapshot.h"

namespace corvella {

// The stored properties of CorvellaStore, named after their accessors.
enum class StoreProperty {
    isTrusted,
    isAutomatic,
    raiseOnManualTile,
    launchAtLogin,
    viewMode,
    showStudioDrawer,
    menuBarStyle,
    showMenuBarCount,
    showHUDFeedback,
    showSlotFlash,
    layoutPreset,
    gapSize,
    outerMarginLinked,
    outerMargin,
    mainRatio,
    activeDisplayHasCustomProfile,
    displayPreference,
    displays,
    activeDisplay,
    activeUsableFrame,
    appScopeMode,
    enabledBundleIDs,
    customApps,
    installedBundleIDs,
    runningBundleIDs,
    runningUncatalogedApps,
    allTerminals,
    slots,
    visibleWindowCount,
    zoomedWindowID,
    canUndo,
    undoCount,
    statusMessage,
    isTiling,
    activeObserverCount,
    hasCompletedOnboarding,
    appVersionString,
    updateStatus,
    shortcuts,
    shortcutConflicts,
};

// The observable application state that every view reads. It holds plain
// copies written by the controller; views act only through delegate().
//
// Each setter compares first: writing a value equal to the one held (exact
// equality; a NaN equals nothing) stores it silently, any other value emits
// changed() with that property, so a view listens only for what it reads.
// Main thread only.
class CorvellaStore : public QObject {
    Q_OBJECT

public:
    explicit CorvellaStore(QObject* parent = nullptr);

    // A fully populated store for the preview renders: two displays, six
    // windows of well-known apps (at most slotCount of them, within the
    // preset's capacity; a negative count counts as 0) and no delegate.
    // Built in PreviewSample.cpp.
    static std::unique_ptr<CorvellaStore> previewSample(PopoverViewMode viewMode, bool studioOpen,
                                                        LayoutPreset preset, int slotCount);

    // The controller, or none (sample stores). Not owned; the controller
    // clears it before it goes away.
    CorvellaActionDelegate* delegate() const { return delegate_; }
    void setDelegate(CorvellaActionDelegate* delegate) { delegate_ = delegate; }

    bool isTrusted() const { return isTrusted_; }
    bool isAutomatic() const { return isAutomatic_; }
    bool raiseOnManualTile() const { return raiseOnManualTile_; }
    bool launchAtLogin() const { return launchAtLogin_; }
    PopoverViewMode viewMode() const { return viewMode_; }
    bool showStudioDrawer() const { return showStudioDrawer_; }
    MenuBarIconStyle menuBarStyle() const { return menuBarStyle_; }
    bool showMenuBarCount() const { return showMenuBarCount_; }
    bool showHUDFeedback() const { return showHUDFeedback_; }
    bool showSlotFlash() const { return showSlotFlash_; }
    LayoutPreset layoutPreset() const { return layoutPreset_; }
    double gapSize() const { return gapSize_; }
    bool outerMarginLinked() const { return outerMarginLinked_; }
    double outerMargin() const { return outerMargin_; }
    double mainRatio() const { return mainRatio_; }
    bool activeDisplayHasCustomProfile() const { return activeDisplayHasCustomProfile_; }
    const DisplayPreference& displayPreference() const { return displayPreference_; }
    const std::vector<DisplayInfo>& displays() const { return displays_; }
    const std::optional<DisplayInfo>& activeDisplay() const { return activeDisplay_; }
    const Rect& activeUsableFrame() const { return activeUsableFrame_; }
    AppScopeMode appScopeMode() const { return appScopeMode_; }
    const std::set<std::string>& enabledBundleIDs() const { return enabledBundleIDs_; }
    const std::vector<ManagedApp>& customApps() const { return customApps_; }
    const std::set<std::string>& installedBundleIDs() const { return installedBundleIDs_; }
    const std::set<std::string>& runningBundleIDs() const { return runningBundleIDs_; }
    const std::vector<ManagedApp>& runningUncatalogedApps() const { return runningUncatalogedApps_; }
    const std::vector<ManagedApp>& allTerminals() const { return allTerminals_; }
    const std::vector<SlotSnapshot>& slots() const { return slots_; }
    int visibleWindowCount() const { return visibleWindowCount_; }
    std::optional<std::uint32_t> zoomedWindowID() const { return zoomedWindowID_; }
    bool canUndo() const { return canUndo_; }
    int undoCount() const { return undoCount_; }
    const std::string& statusMessage() const { return statusMessage_; }
    bool isTiling() const { return isTiling_; }
    int activeObserverCount() const { return activeObserverCount_; }
    bool hasCompletedOnboarding() const { return hasCompletedOnboarding_; }
    const std::string& appVersionString() const { return appVersionString_; }
    const UpdateCheckStatus& updateStatus() const { return updateStatus_; }
    const HotKeyBindings& shortcuts() const { return shortcuts_; }
    const std::set<HotKeyAction>& shortcutConflicts() const { return shortcutConflicts_; }

    void setIsTrusted(bool value);
    void setIsAutomatic(bool value);
    void setRaiseOnManualTile(bool value);
    void setLaunchAtLogin(bool value);
    void setViewMode(PopoverViewMode value);
    void setShowStudioDrawer(bool value);
    void setMenuBarStyle(MenuBarIconStyle value);
    void setShowMenuBarCount(bool value);
    void setShowHUDFeedback(bool value);
    void setShowSlotFlash(bool value);
    void setLayoutPreset(LayoutPreset value);
    void setGapSize(double value);
    void setOuterMarginLinked(bool value);
    void setOuterMargin(double value);
    void setMainRatio(double value);
    void setActiveDisplayHasCustomProfile(bool value);
    void setDisplayPreference(DisplayPreference value);
    void setDisplays(std::vector<DisplayInfo> value);
    void setActiveDisplay(std::optional<DisplayInfo> value);
    void setActiveUsableFrame(Rect value);
    void setAppScopeMode(AppScopeMode value);
    void setEnabledBundleIDs(std::set<std::string> value);
    void setCustomApps(std::vector<ManagedApp> value);
    void setInstalledBundleIDs(std::set<std::string> value);
    void setRunningBundleIDs(std::set<std::string> value);
    void setRunningUncatalogedApps(std::vector<ManagedApp> value);
    void setAllTerminals(std::vector<ManagedApp> value);
    void setSlots(std::vector<SlotSnapshot> value);
    void setVisibleWindowCount(int value);
    void setZoomedWindowID(std::optional<std::uint32_t> value);
    void setCanUndo(bool value);
    void setUndoCount(int value);
    void setStatusMessage(std::string value);
    void setIsTiling(bool value);
    void setActiveObserverCount(int value);
    void setHasCompletedOnboarding(bool value);
    void setAppVersionString(std::string value);
    void setUpdateStatus(UpdateCheckStatus value);
    void setShortcuts(HotKeyBindings value);
    void setShortcutConflicts(std::set<HotKeyAction> value);

    // Derived values, computed on every read.

    // gapSize when the margin is linked, else outerMargin.
    double effectiveOuterMargin() const;
    // The apps to offer in pickers: installed, enabled or running entries of
    // allTerminals (the built-in terminals when none qualifies), enabled and
    // running first, then enabled, then running, then the rest.
    std::vector<ManagedApp> availableTerminals() const;
    // The binding's label, or the default combination's label when unbound.
    std::string tileShortcutLabel() const;
    std::string zoomShortcutLabel() const;
    std::string promoteShortcutLabel() const;
    std::string rotateShortcutLabel() const;

Q_SIGNALS:
    void changed(corvella::StoreProperty property);

private:
    template <typename T>
    void assign(T& field, T value, StoreProperty property);
    std::string shortcutLabel(HotKeyAction action) const;

    CorvellaActionDelegate* delegate_ = nullptr;
    bool isTrusted_ = true;
    bool isAutomatic_ = true;
    bool raiseOnManualTile_ = true;
    bool launchAtLogin_ = false;
    PopoverViewMode viewMode_ = PopoverViewMode::compact;
    bool showStudioDrawer_ = false;
    MenuBarIconStyle menuBarStyle_ = MenuBarIconStyle::liveGrid;
    bool showMenuBarCount_ = true;
    bool showHUDFeedback_ = true;
    bool showSlotFlash_ = true;
    LayoutPreset layoutPreset_ = Grid::defaultPreset;
    double gapSize_ = Grid::defaultGap;
    bool outerMarginLinked_ = Grid::defaultOuterMarginLinked;
    double outerMargin_ = Grid::defaultOuterMargin;
    double mainRatio_ = Grid::defaultMainRatio;
    bool activeDisplayHasCustomProfile_ = false;
    DisplayPreference displayPreference_ = DisplayPreference::automatic({});
    std::vector<DisplayInfo> displays_;
    std::optional<DisplayInfo> activeDisplay_;
    Rect activeUsableFrame_{0, 25, 2560, 1415};
    AppScopeMode appScopeMode_ = AppScopeMode::selected;
    std::set<std::string> enabledBundleIDs_;
    std::vector<ManagedApp> customApps_;
    std::set<std::string> installedBundleIDs_;
    std::set<std::string> runningBundleIDs_;
    std::vector<ManagedApp> runningUncatalogedApps_;
    std::vector<ManagedApp> allTerminals_;
    std::vector<SlotSnapshot> slots_;
    int visibleWindowCount_ = 0;
    std::optional<std::uint32_t> zoomedWindowID_;
    bool canUndo_ = false;
    int undoCount_ = 0;
    std::string statusMessage_ = "Ready";
    bool isTiling_ = false;
    int activeObserverCount_ = 0;
    bool hasCompletedOnboarding_ = true;
    std::string appVersionString_ = "1.0.0";
    UpdateCheckStatus updateStatus_;
    HotKeyBindings shortcuts_;
    std::set<HotKeyAction> shortcutConflicts_;
};

} // namespace corvella
