#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "state/SettingsTab.h"
#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class SpringAnimation;
class StatusDot;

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

// The settings window's sidebar: the product name and version, one row per
// tab, and the Accessibility status at the bottom, on a darkened strip. A
// click on a row calls `onSelect` and changes nothing itself; a selection set
// while the click is reported moves with a short spring.
class SettingsSidebarView : public QWidget {
    Q_OBJECT

public:
    static constexpr int sidebarWidth = 174;

    SettingsSidebarView(SettingsTab selectedTab, const QString& version, bool isTrusted,
                        std::function<void(SettingsTab)> onSelect, ColorScheme scheme, QWidget* parent = nullptr);

    SettingsTab selectedTab() const { return selectedTab_; }
    void setSelectedTab(SettingsTab tab);
    void setVersion(const QString& version);
    void setTrusted(bool isTrusted);

    const std::vector<SettingsSidebarRow*>& rows() const { return rows_; }
    QString versionText() const;
    QString footerText() const;
    QColor footerDotColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader(const QString& version);
    QWidget* makeFooter();
    void select(SettingsTab tab);
    void applyHighlight(double transition);

    std::function<void(SettingsTab)> onSelect_;
    ColorScheme scheme_;
    SettingsTab selectedTab_;
    std::optional<SettingsTab> previousTab_;
    bool isTrusted_;
    bool isReportingClick_ = false;
    std::vector<SettingsSidebarRow*> rows_;
    QLabel* version_ = nullptr;
    StatusDot* footerDot_ = nullptr;
    QLabel* footerText_ = nullptr;
    SpringAnimation* animation_;
};

} // namespace corvella
