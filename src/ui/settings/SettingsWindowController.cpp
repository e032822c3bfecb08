#include "ui/settings/SettingsWindowController.h"

namespace corvella {

SettingsWindowController::SettingsWindowController(CorvellaStore& store)
    : store_(store)
{
}

void SettingsWindowController::show(std::optional<SettingsTab> tab)
{
    if (tab) {
        tabModel_.setSelectedTab(*tab);
    }
}

} // namespace corvella
