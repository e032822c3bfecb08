#pragma once

#include <QWidget>

#include "state/SettingsTab.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

class Beeper;
class CorvellaStore;
class SettingsSidebarView;
class SettingsTabContentView;
class SettingsTabModel;

// The content of the settings window (and of its preview render, 688 × 524
// points): the sidebar, a hairline, and the pane of the selected tab in a
// scrolling area, on the popover backdrop. It reads the store and the tab
// model; the sidebar changes only the tab model.
//
// Main thread only; the store, tab model and beeper (for the shortcut
// recorder) must outlive the view.
class SettingsRootView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize windowSize{688, 524};
    static constexpr double separatorWidth = 0.75;

    SettingsRootView(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper, ColorScheme scheme,
                     QWidget* parent = nullptr);

    SettingsSidebarView& sidebar() const { return *sidebar_; }
    SettingsTabContentView& content() const { return *content_; }

    void setColorScheme(ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SettingsSidebarView* makeSidebar();
    void select(SettingsTab tab);

    CorvellaStore& store_;
    SettingsTabModel& tabModel_;
    ColorScheme scheme_;
    SettingsSidebarView* sidebar_;
    SettingsTabContentView* content_;
};

} // namespace corvella
