#pragma once

#include <string>
#include <vector>

#include "ui/SyncedRows.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/dashboard/TerminalChecklistRow.h"
#include "ui/design/BentoGlassCard.h"

class QVBoxLayout;

namespace corvella {

class ManagedAppsHeaderRow;

// The bento body's managed-app card: the header with the scope button
// ("Selected" or "All"), then one row per shown app. In the selected scope a
// row includes or excludes its app; in the all-apps scope every row is
// included and a click goes back to the selected scope, leaving the app as
// it was.
class TerminalChecklistCard : public BentoGlassCard {
    Q_OBJECT

public:
    TerminalChecklistCard(ManagedAppsCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    void setInputs(const ManagedAppsInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    ManagedAppsHeaderRow& header() const { return *header_; }
    const std::vector<TerminalChecklistRow*>& rows() const { return rows_.rows(); }

private:
    void rowClicked(const std::string& bundleID);

    ManagedAppsCallbacks callbacks_;
    ColorScheme scheme_;
    AppScopeMode scopeMode_ = AppScopeMode::selected;
    ManagedAppsHeaderRow* header_;
    QVBoxLayout* rowLayout_;
    SyncedRows<TerminalChecklistRow, ManagedApp> rows_;
};

} // namespace corvella
