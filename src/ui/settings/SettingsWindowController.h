#pragma once

#include "state/CorvellaStore.h"
#include "state/SettingsWindow.h"
#include "ui/settings/SettingsTabModel.h"

namespace corvella {

// The settings window's controller. The window itself is not built yet: show
// selects the tab and nothing is shown.
class SettingsWindowController final : public SettingsWindow {
public:
    // The store must outlive the controller.
    explicit SettingsWindowController(CorvellaStore& store);

    void show(std::optional<SettingsTab> tab) override;

    SettingsTabModel& tabModel() { return tabModel_; }

private:
    CorvellaStore& store_;
    SettingsTabModel tabModel_;
};

} // namespace corvella
