#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "core/LayoutPreset.h"
#include "ui/dashboard/DashboardCardSlot.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

class CorvellaStore;
class QueuedRefresh;

using AccessibilityBannerSlot = DashboardCardSlot<AccessibilityBannerInputs, AccessibilityBannerCallbacks>;
using LiveGridStageSlot = DashboardCardSlot<LiveGridStageInputs, LiveGridStageCallbacks>;
using LayoutAndActionsSlot = DashboardCardSlot<LayoutAndActionsInputs, LayoutAndActionsCallbacks>;
using ManagedAppsSlot = DashboardCardSlot<ManagedAppsInputs, ManagedAppsCallbacks>;
using DisplayTopologySlot = DashboardCardSlot<DisplayTopologyInputs, DisplayTopologyCallbacks>;
using ShortcutsSummarySlot = DashboardCardSlot<ShortcutsSummaryInputs, ShortcutsSummaryCallbacks>;

// What the compact and the bento body share: the cards' places, their
// callbacks (built once, each sending one command to the store's delegate)
// and their inputs (read from the store on every refresh). A body draws
// nothing besides its cards and never writes the store.
//
// Main thread only; the store and the refresh must outlive the body.
class DashboardBody : public QWidget {
    Q_OBJECT

public:
    // Reads the store afresh: shows the Accessibility banner only without
    // trust and hands every card its inputs, with the dashboard's hovered
    // preset.
    void refresh(std::optional<LayoutPreset> hoveredPreset);
    void setColorScheme(ColorScheme scheme);

    double stageHeight() const { return stageHeight_; }
    // The dashboard's refresh, which a card holds while one of its menus,
    // dialogs or drags is open.
    QueuedRefresh& viewRefresh() const { return viewRefresh_; }

    AccessibilityBannerSlot& accessibilityBanner() const { return *accessibilityBanner_; }
    LiveGridStageSlot& liveGridStage() const { return *liveGridStage_; }
    LayoutAndActionsSlot& layoutAndActions() const { return *layoutAndActions_; }
    // The pill strip in the compact body, the checklist in the bento body.
    ManagedAppsSlot& managedApps() const { return *managedApps_; }
    // Bento only: none in the compact body.
    DisplayTopologySlot* displayTopology() const { return displayTopology_; }
    ShortcutsSummarySlot* shortcutsSummary() const { return shortcutsSummary_; }

protected:
    enum class Kind { compact, bento };

    // `onHoverPreset` sets the dashboard's hovered preset.
    DashboardBody(Kind kind, CorvellaStore& store, QueuedRefresh& viewRefresh,
                  std::function<void(std::optional<LayoutPreset>)> onHoverPreset, ColorScheme scheme,
                  QWidget* parent);

private:
    CorvellaStore& store_;
    QueuedRefresh& viewRefresh_;
    double stageHeight_;
    AccessibilityBannerSlot* accessibilityBanner_;
    LiveGridStageSlot* liveGridStage_;
    LayoutAndActionsSlot* layoutAndActions_;
    ManagedAppsSlot* managedApps_;
    DisplayTopologySlot* displayTopology_ = nullptr;
    ShortcutsSummarySlot* shortcutsSummary_ = nullptr;
};

} // namespace corvella
