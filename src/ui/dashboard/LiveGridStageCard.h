#pragma once

#include <QString>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/PlainButton.h"

namespace corvella {

class DashboardLabel;
class DisplayPickerPill;
class MonitorStageCanvas;
class QueuedRefresh;

// The first card of both bodies: the active display in miniature with a
// tile per arranged window. Its header names the display (with its size and
// a "Custom" badge for a display with a profile of its own) and holds the
// display picker; its footer gives a hint and the occupancy. While a preset
// other than the active one is hovered in the layout card, the stage lays
// the tiles out in that preset, the card is outlined and the hint invites a
// click. The card is amber while a window is zoomed.
class LiveGridStageCard : public BentoGlassCard {
    Q_OBJECT

public:
    LiveGridStageCard(LiveGridStageCallbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme,
                      QWidget* parent = nullptr);

    void setInputs(const LiveGridStageInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    // A hovered preset other than the active one.
    static bool isPreviewing(const LiveGridStageInputs& inputs);
    // The hovered preset, else the active one.
    static LayoutPreset effectivePreset(const LiveGridStageInputs& inputs);
    static QString hintText(const LiveGridStageInputs& inputs);
    // "3/6 panes": the slots over the effective preset's capacity.
    static QString occupancyText(const LiveGridStageInputs& inputs);

    PlainButton& displaySymbol() const { return *displaySymbol_; }
    DashboardLabel& displayName() const { return *displayName_; }
    PlainButton& resolutionBadge() const { return *resolutionBadge_; }
    PlainButton& customBadge() const { return *customBadge_; }
    DisplayPickerPill& displayPicker() const { return *displayPicker_; }
    MonitorStageCanvas& stage() const { return *stage_; }
    DashboardLabel& hint() const { return *hint_; }
    DashboardLabel& occupancy() const { return *occupancy_; }

private:
    void apply();
    QColor hintColor() const;

    ColorScheme scheme_;
    LiveGridStageInputs inputs_;
    PlainButton* displaySymbol_;
    DashboardLabel* displayName_;
    PlainButton* resolutionBadge_;
    PlainButton* customBadge_;
    DisplayPickerPill* displayPicker_;
    MonitorStageCanvas* stage_;
    DashboardLabel* hint_;
    DashboardLabel* occupancy_;
};

} // namespace corvella
