#pragma once

#include <QWidget>

#include <memory>

#include "state/CorvellaStore.h"
#include "state/SettingsWindow.h"
#include "ui/settings/SettingsTabModel.h"

namespace corvella {

class Beeper;
class SettingsRootView;

// The settings window's controller. The first show builds the one window
// (688 × 524 points inside the window manager's frame, fixed size, titled
// "Corvella Settings", movable by its background) and centres it on the
// primary screen; closing it only
// hides it, and every show brings the same window with its view state back,
// raised and activated. The window follows the desktop's colour scheme.
//
// Main thread only; the store and the beeper must outlive the controller.
class SettingsWindowController final : public SettingsWindow {
public:
    SettingsWindowController(CorvellaStore& store, Beeper& beeper);
    ~SettingsWindowController() override;

    SettingsWindowController(const SettingsWindowController&) = delete;
    SettingsWindowController& operator=(const SettingsWindowController&) = delete;

    void show(std::optional<SettingsTab> tab) override;

    SettingsTabModel& tabModel() { return tabModel_; }
    // None until the first show.
    QWidget* window() const { return window_.get(); }
    SettingsRootView* rootView() const { return rootView_; }

private:
    void buildWindow();

    CorvellaStore& store_;
    Beeper& beeper_;
    SettingsTabModel tabModel_;
    // Declared after the tab model, which its views use until they go.
    std::unique_ptr<QWidget> window_;
    SettingsRootView* rootView_ = nullptr;
};

} // namespace corvella
