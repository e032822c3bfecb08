#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "state/SettingsTab.h"
#include "ui/design/ColorScheme.h"
#include "ui/settings/SettingsSidebarRow.h"

class QLabel;

namespace corvella {

class SpringAnimation;
class StatusDot;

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
