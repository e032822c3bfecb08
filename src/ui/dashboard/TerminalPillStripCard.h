#pragma once

#include <string>
#include <vector>

#include "ui/SyncedRows.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/dashboard/TerminalPill.h"
#include "ui/design/BentoGlassCard.h"

class QHBoxLayout;

namespace corvella {

class ManagedAppsHeaderRow;

// The compact body's managed-app card: the header with the scope button
// ("Selected" or "All Apps"), then in the selected scope one pill per shown
// app sharing the row equally, and in the all-apps scope a summary line with
// the shown apps' icons, which does nothing when clicked.
class TerminalPillStripCard : public BentoGlassCard {
    Q_OBJECT

public:
    TerminalPillStripCard(ManagedAppsCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    void setInputs(const ManagedAppsInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    ManagedAppsHeaderRow& header() const { return *header_; }
    // The pills now shown (none in the all-apps scope).
    std::vector<TerminalPill*> pills() const;
    // The summary line of the all-apps scope; shown only in that scope.
    QWidget& summary() const;

private:
    ManagedAppsCallbacks callbacks_;
    ColorScheme scheme_;
    ManagedAppsHeaderRow* header_;
    QWidget* pillRow_;
    QHBoxLayout* pillLayout_;
    SyncedRows<TerminalPill, ManagedApp> pills_;
    class Summary;
    Summary* summary_;
};

} // namespace corvella
