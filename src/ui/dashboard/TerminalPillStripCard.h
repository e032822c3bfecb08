#pragma once

#include <QAbstractButton>

#include <string>
#include <vector>

#include "ui/SyncedRows.h"
#include "ui/dashboard/DashboardCards.h"
#include "ui/design/BentoGlassCard.h"

class QHBoxLayout;

namespace corvella {

class ManagedAppsHeaderRow;

// One app of the pill strip: its icon (dimmed unless the app is managed),
// its name and, while it runs, a green dot. A click includes or excludes it.
class TerminalPill : public QAbstractButton {
    Q_OBJECT

public:
    TerminalPill(ManagedApp app, bool isEnabled, bool isRunning, ColorScheme scheme, QWidget* parent = nullptr);

    const ManagedApp& app() const { return app_; }
    bool isEnabledApp() const { return isEnabled_; }
    bool isRunning() const { return isRunning_; }
    void setState(bool isEnabled, bool isRunning);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ManagedApp app_;
    bool isEnabled_;
    bool isRunning_;
    ColorScheme scheme_;
};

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
