/*
 * Stores each new value before emitting its signal, so listeners read the new state, and stays
 * silent when nothing has changed.
 */
#include "ui/settings/SettingsTabModel.h"

namespace corvella {

void SettingsTabModel::setSelectedTab(SettingsTab tab)
{
    if (tab == selectedTab_) {
        return;
    }
    selectedTab_ = tab;
    Q_EMIT selectedTabChanged();
}

void SettingsTabModel::setRecordingAction(std::optional<HotKeyAction> action)
{
    if (action == recordingAction_) {
        return;
    }
    recordingAction_ = action;
    Q_EMIT recordingActionChanged();
}

} // namespace corvella
