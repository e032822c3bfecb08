#pragma once

#include <QAbstractButton>

#include "ui/design/ColorScheme.h"
#include "windows/ManagedApp.h"

namespace corvella {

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

} // namespace corvella
