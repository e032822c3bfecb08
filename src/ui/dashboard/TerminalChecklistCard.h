#pragma once

#include <QAbstractButton>

#include <string>
#include <vector>

#include "ui/SyncedRows.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/design/BentoGlassCard.h"

class QVBoxLayout;

namespace corvella {

class ManagedAppsHeaderRow;

// One app of the checklist: its icon, name and, while it runs, a green dot,
// with a check mark at the trailing end while it is included.
class TerminalChecklistRow : public QAbstractButton {
    Q_OBJECT

public:
    struct State {
        AppScopeMode scopeMode = AppScopeMode::selected;
        bool isEnabled = false;
        bool isRunning = false;

        // Every app is included in the all-apps scope.
        bool isIncluded() const { return scopeMode == AppScopeMode::allVisible || isEnabled; }

        friend bool operator==(const State&, const State&) = default;
    };

    TerminalChecklistRow(ManagedApp app, ColorScheme scheme, QWidget* parent = nullptr);

    const ManagedApp& app() const { return app_; }
    const State& state() const { return state_; }
    void setState(const State& state);
    void setColorScheme(ColorScheme scheme);

    // The colour of the check mark (or of the empty circle).
    static QColor markColor(const State& state, ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ManagedApp app_;
    State state_;
    ColorScheme scheme_;
};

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
