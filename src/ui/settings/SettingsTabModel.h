#pragma once

#include <QObject>

#include <optional>

#include "state/SettingsTab.h"
#include "windows/HotKeyAction.h"

namespace corvella {

// The selection shared by the settings window and its panes: the pane shown
// and the action whose shortcut is being recorded. Assigning the value held
// notifies nobody. Main thread only.
class SettingsTabModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    SettingsTab selectedTab() const { return selectedTab_; }
    void setSelectedTab(SettingsTab tab);

    std::optional<HotKeyAction> recordingAction() const { return recordingAction_; }
    void setRecordingAction(std::optional<HotKeyAction> action);

Q_SIGNALS:
    void selectedTabChanged();
    void recordingActionChanged();

private:
    SettingsTab selectedTab_ = SettingsTab::layouts;
    std::optional<HotKeyAction> recordingAction_;
};

} // namespace corvella
