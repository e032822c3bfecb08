/*
 * Builds the cards of a dashboard body and keeps them fed from the store. The constructor makes a
 * slot for each card with default inputs and finished callbacks, then puts the card in it, so real
 * values appear only after the first refresh. From then on data runs from the store through the
 * input builders into the slots, which pass on what changed. User actions run the other way, from
 * a card through its slot's callbacks to the store's delegate. The hovered preset is the
 * exception: it goes out through the callback given to the constructor and comes back as an
 * argument of refresh.
 */
#include "ui/dashboard/DashboardBody.h"

#include <utility>

#include "state/CorvellaStore.h"
#include "ui/dashboard/AccessibilityBannerView.h"
#include "ui/dashboard/DashboardCommands.h"
#include "ui/dashboard/DisplayTopologyCard.h"
#include "ui/dashboard/LayoutAndActionsCard.h"
#include "ui/dashboard/LiveGridStageCard.h"
#include "ui/dashboard/ShortcutsSummaryCard.h"
#include "ui/dashboard/TerminalChecklistCard.h"
#include "ui/dashboard/TerminalPillStripCard.h"

namespace corvella {

namespace {

constexpr double compactStageHeight = 164;
constexpr double bentoStageHeight = 224;

using Delegate = CorvellaActionDelegate;

AccessibilityBannerCallbacks bannerCallbacks(const CorvellaStore& store)
{
    return {forwardingCallback(store, &Delegate::requestAccess)};
}

LiveGridStageCallbacks liveGridStageCallbacks(const CorvellaStore& store)
{
    // Designated initializers must follow the order in which the struct declares its members, so a
    // callback added there has to be added at the same place here.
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
    // The two lambdas supply the empty window ID because these callbacks take no argument, while
    // the stage's callbacks forward a window ID to the same two delegate methods.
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
    // Both managed-app cards, the pill strip and the checklist, use this one set of callbacks.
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

// The hovered preset and the stage height are parameters because they belong to the dashboard and
// the body, not to the store.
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
    // The zoomed window is reduced to yes or no here. If the zoom moves from window 7 to window 9,
    // the stage's inputs differ, but isZoomed stays true and does not by itself cause this card to
    // be updated.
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

// Slots are created without a parent, so each must be placed under this body before setColorScheme
// can reach it and before the body owns it. The kind is not stored: it decides the stage height,
// 164 or 224, which card fills the managed-apps slot, and whether the two bento slots exist.
DashboardBody::DashboardBody(Kind kind, CorvellaStore& store, QueuedRefresh& viewRefresh,
                             std::function<void(std::optional<LayoutPreset>)> onHoverPreset, ColorScheme scheme,
                             QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , viewRefresh_(viewRefresh)
    , stageHeight_(kind == Kind::compact ? compactStageHeight : bentoStageHeight)
{
    const bool bento = kind == Kind::bento;
    accessibilityBanner_ = new AccessibilityBannerSlot({}, bannerCallbacks(store), scheme);
    // A card is built from the slot's own copy of the callbacks, so the slot has to exist first.
    // setCard then gives the card the slot's default inputs; this matters because a later refresh
    // with equal values would hand it nothing.
    accessibilityBanner_->setCard(new AccessibilityBannerView(accessibilityBanner_->callbacks(), scheme));
    liveGridStage_ = new LiveGridStageSlot({}, liveGridStageCallbacks(store), scheme);
    liveGridStage_->setCard(new LiveGridStageCard(liveGridStage_->callbacks(), viewRefresh, scheme));
    layoutAndActions_ =
        new LayoutAndActionsSlot({}, layoutAndActionsCallbacks(store, std::move(onHoverPreset)), scheme);
    layoutAndActions_->setCard(new LayoutAndActionsCard(layoutAndActions_->callbacks(), scheme));
    managedApps_ = new ManagedAppsSlot({}, managedAppsCallbacks(store), scheme);
    if (bento) {
        // Either card type fits this slot, since setCard accepts any widget that takes the slot's
        // inputs and a colour scheme.
        managedApps_->setCard(new TerminalChecklistCard(managedApps_->callbacks(), scheme));
        displayTopology_ = new DisplayTopologySlot({}, displayTopologyCallbacks(store), scheme);
        displayTopology_->setCard(new DisplayTopologyCard(displayTopology_->callbacks(), scheme));
        shortcutsSummary_ = new ShortcutsSummarySlot({}, shortcutsSummaryCallbacks(store), scheme);
        shortcutsSummary_->setCard(new ShortcutsSummaryCard(shortcutsSummary_->callbacks(), scheme));
    } else {
        managedApps_->setCard(new TerminalPillStripCard(managedApps_->callbacks(), scheme));
    }
}

void DashboardBody::refresh(std::optional<LayoutPreset> hoveredPreset)
{
    // The banner has no input values, so showing or hiding its slot is all a refresh has to do for
    // it.
    accessibilityBanner_->setVisible(!store_.isTrusted());
    // The stage and the layout card get the same hovered preset in one pass, so they cannot
    // disagree about it.
    liveGridStage_->setInputs(liveGridStageInputs(store_, hoveredPreset, stageHeight_));
    layoutAndActions_->setInputs(layoutAndActionsInputs(store_, hoveredPreset));
    managedApps_->setInputs(managedAppsInputs(store_));
    // Both bento slots stay null in the compact body, hence the checks here and below.
    if (displayTopology_ != nullptr) {
        // These values are matched by position: displays, active display, preference. The stage's
        // inputs start with the active display instead, so the two orders must not be mixed up.
        displayTopology_->setInputs({store_.displays(), store_.activeDisplay(), store_.displayPreference()});
    }
    if (shortcutsSummary_ != nullptr) {
        shortcutsSummary_->setInputs({store_.shortcuts(), store_.shortcutConflicts()});
    }
}

void DashboardBody::setColorScheme(ColorScheme scheme)
{
    // The search goes by the base class because the slot template declares no Q_OBJECT of its own.
    // It finds just the slots that exist, so the compact body needs no null checks here.
    for (DashboardCardSlotBase* slot : findChildren<DashboardCardSlotBase*>()) {
        slot->setColorScheme(scheme);
    }
}

} // namespace corvella
