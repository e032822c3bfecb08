#pragma once

#include <vector>

#include "ui/SyncedRows.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/dashboard/DisplayTopologyRow.h"
#include "ui/design/BentoGlassCard.h"

class QVBoxLayout;

namespace corvella {

class DashboardLabel;
class DisplayTopologyCanvas;
class PlainButton;

// The first card of the bento body's right column: "DISPLAYS" with the
// button that returns to the automatic choice, the map of the attached
// displays and a row per display. A click on a display in the map or the
// list pins the target display to it, also when it is already the target.
class DisplayTopologyCard : public BentoGlassCard {
    Q_OBJECT

public:
    DisplayTopologyCard(DisplayTopologyCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    void setInputs(const DisplayTopologyInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    // "Auto (Ext)" while the choice is automatic, else "Use Auto".
    PlainButton& autoButton() const { return *autoButton_; }
    DisplayTopologyCanvas& canvas() const { return *canvas_; }
    const std::vector<DisplayTopologyRow*>& rows() const { return rows_.rows(); }

private:
    void applyAutoButton();

    DisplayTopologyCallbacks callbacks_;
    ColorScheme scheme_;
    DisplayTopologyInputs inputs_;
    DashboardLabel* caption_;
    PlainButton* autoButton_;
    DisplayTopologyCanvas* canvas_;
    QVBoxLayout* rowLayout_;
    SyncedRows<DisplayTopologyRow, DisplayInfo> rows_;
};

} // namespace corvella
