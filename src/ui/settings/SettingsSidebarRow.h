#pragma once

#include <QAbstractButton>

#include "state/SettingsTab.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

// One row of the sidebar: the tab's symbol and title, and on the General
// row a crimson dot while Accessibility is not granted. The selected row is
// drawn in blue on a blue rounded rectangle; the whole rectangle takes clicks.
class SettingsSidebarRow : public QAbstractButton {
    Q_OBJECT

public:
    SettingsSidebarRow(SettingsTab tab, ColorScheme scheme, QWidget* parent = nullptr);

    SettingsTab tab() const { return tab_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    // How much of the selection's background shows, 0 to 1 (it fades while
    // the selection moves).
    void setHighlight(double highlight);
    bool showsPermissionDot() const { return showsPermissionDot_; }
    void setShowsPermissionDot(bool shows);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsTab tab_;
    ColorScheme scheme_;
    bool isSelected_ = false;
    double highlight_ = 0;
    bool showsPermissionDot_ = false;
};

} // namespace corvella
