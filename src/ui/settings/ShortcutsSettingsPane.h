#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/design/ColorScheme.h"
#include "windows/HotKeyAction.h"

namespace corvella {

class Beeper;
class CorvellaActionDelegate;
class CorvellaStore;
class PlainButton;
class SettingsTabModel;
class ShortcutCaptureMonitor;
class ShortcutRecorderRow;

// The Shortcuts tab: one recorder row per hot-key action and "Reset
// Defaults". A click on a row's pill records a new combination for it with
// the pane's own capture monitor: a combination with Control, Option or
// Command binds it, Delete alone unbinds it, Escape alone cancels, and other
// keys beep. At most one action records at a time: the tab model's
// recordingAction, which the rows show.
//
// A recording ends without a change when the tab model's recording action is
// cleared elsewhere (the sidebar does so), when the pane is hidden (the
// window was closed or minimised) and when the pane goes away, so the key
// filter never outlives what the user sees. While it runs our global hot keys
// are released (through the delegate), so that a combination they hold
// reaches the recorder; however it ends, they are taken back.
class ShortcutsSettingsPane : public QWidget {
    Q_OBJECT

public:
    ShortcutsSettingsPane(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper, ColorScheme scheme,
                          QWidget* parent = nullptr);
    ~ShortcutsSettingsPane() override;

    const std::vector<ShortcutRecorderRow*>& rows() const { return rows_; }
    PlainButton& resetButton() const { return *resetButton_; }
    // Whether the capture monitor is recording, for the action given.
    std::optional<HotKeyAction> monitoredAction() const { return monitoredAction_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeHeaderRow();
    QWidget* makeCard();
    void beginRecording(HotKeyAction action);
    // Ends the recording, then sends `change` (if any) to the delegate.
    void endRecording(const std::function<void(CorvellaActionDelegate&)>& change = {});
    void releaseHotKeys();
    void retakeHotKeys();
    void resetDefaults();
    void followTabModel();
    void refresh();

    CorvellaStore& store_;
    SettingsTabModel& tabModel_;
    Beeper& beeper_;
    ColorScheme scheme_;
    PlainButton* resetButton_ = nullptr;
    std::vector<ShortcutRecorderRow*> rows_;
    // Made on the first recording.
    std::unique_ptr<ShortcutCaptureMonitor> captureMonitor_;
    std::optional<HotKeyAction> monitoredAction_;
    // Whether the delegate was told that a recording runs.
    bool hotKeysReleased_ = false;
};

} // namespace corvella
