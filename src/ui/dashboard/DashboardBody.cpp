#include "ui/dashboard/DashboardBody.h"

#include <utility>

#include "state/CorvellaStore.h"
#include "ui/dashboard/DashboardCommands.h"

namespace corvella {

namespace {

// The height each placeholder keeps for its card.
constexpr int bannerHeight = 56;
constexpr int stageChromeHeight = 44; // the stage card around its stage
constexpr int layoutAndActionsHeight = 150;
constexpr int pillStripHeight = 86;
constexpr int checklistHeight = 190;
constexpr int displayTopologyHeight = 120;
constexpr int shortcutsSummaryHeight = 130;

constexpr double compactStageHeight = 164;
constexpr double bentoStageHeight = 224;

using Delegate = CorvellaActionDelegate;

AccessibilityBannerCallbacks bannerCallbacks(const CorvellaStore& store)
{
    return {forwardingCallback(store, &Delegate::requestAccess)};
}

LiveGridStageCallbacks liveGridStageCallbacks(const CorvellaStore& store)
{
    return {
        .onFocusSlot = forwardingCallback(store, &Delegate::triggerFocusWindow),
        .onZoomSlot = forwardingCallback(store, &Delegate::toggleZoom),
        .onPromoteSlot = forwardingCallback(store, &Delegate::promoteWindow),
        .onSwapSlots = forwardingCallback(store, &Delegate::triggerSwapSlots),
        .onChooseAutoDisplay = forwardingCallback(store, &Delegate::triggerChooseAutomaticDisplay),
        .onChoosePinnedDisplay = forwardingCallback(store, &Delegate::triggerChoosePinnedDisplay),
        .onLaunchTerminal = forwardingCallback(store, &Delegate::triggerLaunchTerminal),
    };
}

LayoutAndActionsCallbacks layoutAndActionsCallbacks(const CorvellaStore& store,
                                                    std::function<void(std::optional<LayoutPreset>)> onHoverPreset)
{
    return {
        .onSelectPreset = forwardingCallback(store, &Delegate::triggerSelectPreset),
        .onTileNow = forwardingCallback(store, &Delegate::tileNow),
        // Without a window: the controller takes the frontmost managed one.
        .onToggleZoom = commandCallback(store, [](Delegate& delegate) { delegate.toggleZoom(std::nullopt); }),
        .onPromote = commandCallback(store, [](Delegate& delegate) { delegate.promoteWindow(std::nullopt); }),
        .onRotate = forwardingCallback(store, &Delegate::rotateSlots),
        .onUndo = forwardingCallback(store, &Delegate::undoLastTile),
        .onHoverPreset = std::move(onHoverPreset),
    };
}

ManagedAppsCallbacks managedAppsCallbacks(const CorvellaStore& store)
{
    return {
        .onSetScopeMode = forwardingCallback(store, &Delegate::triggerSetAppScopeMode),
        .onToggleTerminal = forwardingCallback(store, &Delegate::triggerToggleTerminal),
        .onManageApps =
            commandCallback(store, [](Delegate& delegate) { delegate.triggerOpenSettings(SettingsTab::terminals); }),
    };
}

DisplayTopologyCallbacks displayTopologyCallbacks(const CorvellaStore& store)
{
    return {
        .onChooseAuto = forwardingCallback(store, &Delegate::triggerChooseAutomaticDisplay),
        .onChoosePinned = forwardingCallback(store, &Delegate::triggerChoosePinnedDisplay),
    };
}

ShortcutsSummaryCallbacks shortcutsSummaryCallbacks(const CorvellaStore& store)
{
    return {commandCallback(store,
                            [](Delegate& delegate) { delegate.triggerOpenSettings(SettingsTab::shortcuts); })};
}

LiveGridStageInputs liveGridStageInputs(const CorvellaStore& store, std::optional<LayoutPreset> hoveredPreset,
                                        double stageHeight)
{
    return {
        .activeDisplay = store.activeDisplay(),
        .displays = store.displays(),
        .displayPreference = store.displayPreference(),
        .usableFrame = store.activeUsableFrame(),
        .slots = store.slots(),
        .activePreset = store.layoutPreset(),
        .hoveredPreset = hoveredPreset,
        .gapSize = store.gapSize(),
        .outerMargin = store.effectiveOuterMargin(),
        .mainRatio = store.mainRatio(),
        .zoomedWindowID = store.zoomedWindowID(),
        .isTrusted = store.isTrusted(),
        .hasCustomDisplayProfile = store.activeDisplayHasCustomProfile(),
        .stageHeight = stageHeight,
    };
}

LayoutAndActionsInputs layoutAndActionsInputs(const CorvellaStore& store, std::optional<LayoutPreset> hoveredPreset)
{
    return {
        .activePreset = store.layoutPreset(),
        .isZoomed = store.zoomedWindowID().has_value(),
        .canUndo = store.canUndo(),
        .undoCount = store.undoCount(),
        .tileShortcut = store.tileShortcutLabel(),
        .zoomShortcut = store.zoomShortcutLabel(),
        .promoteShortcut = store.promoteShortcutLabel(),
        .rotateShortcut = store.rotateShortcutLabel(),
        .hoveredPreset = hoveredPreset,
    };
}

ManagedAppsInputs managedAppsInputs(const CorvellaStore& store)
{
    return {
        .scopeMode = store.appScopeMode(),
        .terminals = store.availableTerminals(),
        .enabledBundleIDs = store.enabledBundleIDs(),
        .runningBundleIDs = store.runningBundleIDs(),
    };
}

} // namespace

DashboardBody::DashboardBody(Kind kind, CorvellaStore& store, QueuedRefresh& viewRefresh,
                             std::function<void(std::optional<LayoutPreset>)> onHoverPreset, ColorScheme scheme,
                             QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , viewRefresh_(viewRefresh)
    , stageHeight_(kind == Kind::compact ? compactStageHeight : bentoStageHeight)
{
    const bool bento = kind == Kind::bento;
    accessibilityBanner_ = new AccessibilityBannerSlot(QStringLiteral("Accessibility banner"), bannerHeight, {},
                                                       bannerCallbacks(store), scheme);
    liveGridStage_ = new LiveGridStageSlot(QStringLiteral("Live grid"), int(stageHeight_) + stageChromeHeight, {},
                                           liveGridStageCallbacks(store), scheme);
    layoutAndActions_ = new LayoutAndActionsSlot(QStringLiteral("Layout and actions"), layoutAndActionsHeight, {},
                                                 layoutAndActionsCallbacks(store, std::move(onHoverPreset)), scheme);
    managedApps_ = new ManagedAppsSlot(bento ? QStringLiteral("Managed apps") : QStringLiteral("Managed app pills"),
                                       bento ? checklistHeight : pillStripHeight, {}, managedAppsCallbacks(store),
                                       scheme);
    if (bento) {
        displayTopology_ = new DisplayTopologySlot(QStringLiteral("Displays"), displayTopologyHeight, {},
                                                   displayTopologyCallbacks(store), scheme);
        shortcutsSummary_ = new ShortcutsSummarySlot(QStringLiteral("Shortcuts"), shortcutsSummaryHeight, {},
                                                     shortcutsSummaryCallbacks(store), scheme);
    }
}

void DashboardBody::refresh(std::optional<LayoutPreset> hoveredPreset)
{
    accessibilityBanner_->setVisible(!store_.isTrusted());
    liveGridStage_->setInputs(liveGridStageInputs(store_, hoveredPreset, stageHeight_));
    layoutAndActions_->setInputs(layoutAndActionsInputs(store_, hoveredPreset));
    managedApps_->setInputs(managedAppsInputs(store_));
    if (displayTopology_ != nullptr) {
        displayTopology_->setInputs({store_.displays(), store_.activeDisplay(), store_.displayPreference()});
    }
    if (shortcutsSummary_ != nullptr) {
        shortcutsSummary_->setInputs({store_.shortcuts(), store_.shortcutConflicts()});
    }
}

void DashboardBody::setColorScheme(ColorScheme scheme)
{
    for (DashboardCardSlotBase* slot : findChildren<DashboardCardSlotBase*>()) {
        slot->setColorScheme(scheme);
    }
}

} // namespace corvella
