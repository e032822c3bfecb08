#pragma once

#include <QString>
#include <QWidget>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"
#include "ui/design/TextStyle.h"

namespace corvella {

class DashboardLabel;

// The header of both managed-app cards: "MANAGED APPS", the scope button,
// which switches to the other scope, and "Manage…" at the trailing end.
class ManagedAppsHeaderRow : public QWidget {
    Q_OBJECT

public:
    // How the scope button of a card reads and is set.
    struct ScopeButtonStyle {
        QString selectedText;
        QString allVisibleText;
        TextStyle textStyle;
        double horizontalPadding = 0;
        double verticalPadding = 0;
    };

    ManagedAppsHeaderRow(ScopeButtonStyle style, const ManagedAppsCallbacks& callbacks, ColorScheme scheme,
                         QWidget* parent = nullptr);

    void setScopeMode(AppScopeMode mode);
    void setColorScheme(ColorScheme scheme);

    PlainButton& scopeButton() const { return *scopeButton_; }
    PlainButton& manageButton() const { return *manageButton_; }

private:
    void applyLooks();

    ScopeButtonStyle style_;
    AppScopeMode mode_ = AppScopeMode::selected;
    ColorScheme scheme_;
    DashboardLabel* caption_;
    PlainButton* scopeButton_;
    PlainButton* manageButton_;
};

} // namespace corvella
