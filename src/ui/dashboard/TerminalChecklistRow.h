#pragma once

#include <QAbstractButton>
#include <QColor>

#include "ui/design/ColorScheme.h"
#include "windows/ManagedApp.h"

namespace corvella {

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

} // namespace corvella
