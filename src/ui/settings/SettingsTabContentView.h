#pragma once

#include <QWidget>

#include "state/SettingsTab.h"
#include "ui/QueuedRefresh.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

class Beeper;
class CorvellaStore;
class OverlayScrollView;
class SettingsTabModel;

// The scrolling area right of the sidebar, showing the pane of the selected
// tab with room around it. A pane is created afresh whenever its tab is
// selected, so its own state (the Apps filter, an armed reset) starts anew.
// The pane shown is replaced from a deferred call, never inside the click
// that selected the tab, and the old pane is deleted then.
//
// Main thread only; the store, tab model and beeper must outlive the view.
class SettingsTabContentView : public QWidget {
    Q_OBJECT

public:
    SettingsTabContentView(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper, ColorScheme scheme,
                           QWidget* parent = nullptr);

    // The pane shown: one of LayoutsSettingsPane, DisplaysSettingsPane,
    // TerminalsSettingsPane, ShortcutsSettingsPane and GeneralSettingsPane.
    QWidget* pane() const { return pane_; }
    SettingsTab paneTab() const { return paneTab_; }
    OverlayScrollView& scrollView() const { return *scrollView_; }

    // Shows the selected tab's pane anew in the scheme (from a deferred call).
    void setColorScheme(ColorScheme scheme);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSelectedPane();
    QWidget* makePane(SettingsTab tab);

    CorvellaStore& store_;
    SettingsTabModel& tabModel_;
    Beeper& beeper_;
    ColorScheme scheme_;
    OverlayScrollView* scrollView_;
    QWidget* pane_ = nullptr;
    SettingsTab paneTab_;
    QueuedRefresh replacePane_;
};

} // namespace corvella
