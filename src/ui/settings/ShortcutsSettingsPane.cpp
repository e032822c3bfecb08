/*
 * Records a new combination for one action at a time and keeps the rows in step with the store and
 * the tab model. A click on a pill runs beginRecording, which releases the hot keys and starts the
 * key monitor; the monitor's outcomes all come back through endRecording, which stops it, clears
 * the model, sends the change and takes the hot keys back. The rows get their state from refresh,
 * after a change in the store or in the model's recording action.
 */
#include "ui/settings/ShortcutsSettingsPane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "state/CorvellaStore.h"
#include "ui/BoxLayouts.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/SettingsLayout.h"
#include "ui/settings/SettingsPaneHeader.h"
#include "ui/settings/SettingsTabModel.h"
#include "ui/settings/ShortcutRecorderRow.h"
#include "windows/ShortcutCaptureMonitor.h"

namespace corvella {

ShortcutsSettingsPane::ShortcutsSettingsPane(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper,
                                             ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , tabModel_(tabModel)
    , beeper_(beeper)
    , scheme_(scheme)
{
    QVBoxLayout* layout = BoxLayouts::column(14, this);
    layout->addWidget(makeHeaderRow());
    layout->addWidget(makeCard());

    connect(&store_, &CorvellaStore::changed, this, [this](StoreProperty property) {
        if (property == StoreProperty::shortcuts || property == StoreProperty::shortcutConflicts) {
            refresh();
        }
    });
    connect(&tabModel_, &SettingsTabModel::recordingActionChanged, this, [this] { followTabModel(); });
    // The rows start out with their default combinations; this puts in the store's real bindings
    // and conflicts.
    refresh();
}

ShortcutsSettingsPane::~ShortcutsSettingsPane()
{
    // endRecording clears the model's recording action, and the signal for that would otherwise
    // run followTabModel in a pane that is being destroyed.
    disconnect(&tabModel_, nullptr, this, nullptr);
    endRecording();
}

QWidget* ShortcutsSettingsPane::makeHeaderRow()
{
    resetButton_ = new PlainButton(QStringLiteral("Reset Defaults"), SettingsLayout::neutralPill(11, 5.5, scheme_));
    connect(resetButton_, &QAbstractButton::clicked, this, [this] { resetDefaults(); });

    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(-1, row);
    layout->addWidget(new SettingsPaneHeader(QStringLiteral("Global Shortcuts"),
                                             QStringLiteral("Click any shortcut pill to record a new combo. Press "
                                                            "Escape to cancel or Delete to unbind."),
                                             scheme_),
                      1, Qt::AlignBottom);
    layout->addWidget(resetButton_, 0, Qt::AlignBottom);
    return row;
}

QWidget* ShortcutsSettingsPane::makeCard()
{
    auto* content = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(0, content);
    for (HotKeyAction action : allHotKeyActions()) {
        // The rows made so far tell whether this is the first one, so hairlines stand only between
        // rows: three actions get two.
        if (!rows_.empty()) {
            layout->addSpacing(6);
            layout->addWidget(new CorvellaHairline(scheme_));
            layout->addSpacing(6);
        }
        auto* row = new ShortcutRecorderRow(
            action, [this, action] { beginRecording(action); }, [this] { endRecording(); }, scheme_);
        rows_.push_back(row);
        layout->addWidget(row);
    }
    return SettingsLayout::card(CorvellaPalette::brand().base, scheme_, content);
}

void ShortcutsSettingsPane::beginRecording(HotKeyAction action)
{
    if (!captureMonitor_) {
        captureMonitor_ = std::make_unique<ShortcutCaptureMonitor>(beeper_);
    }
    // The model first: starting replaces the recording of another action.
    monitoredAction_ = action;
    // monitoredAction_ already holds the new action, so followTabModel finds the two equal and
    // only refreshes. In the opposite order, switching from one row to another would stop the
    // monitor and take the hot keys back for a moment.
    tabModel_.setRecordingAction(action);
    releaseHotKeys();
    captureMonitor_->start(
        [this, action](KeyCombo combo) {
            endRecording([action, combo](CorvellaActionDelegate& delegate) { delegate.triggerSetShortcut(action, combo); });
        },
        [this, action] {
            endRecording([action](CorvellaActionDelegate& delegate) { delegate.triggerClearShortcut(action); });
        },
        [this] { endRecording(); });
}

// Also called with no recording running, on hiding, on a reset and on destruction. An empty
// `change` sends nothing, and retakeHotKeys returns early if the keys were not released.
void ShortcutsSettingsPane::endRecording(const std::function<void(CorvellaActionDelegate&)>& change)
{
    // After an outcome the monitor has already stopped itself.
    if (captureMonitor_) {
        captureMonitor_->stop();
    }
    // Reset before the model is cleared: followTabModel then sees no monitored action and leaves
    // the hot keys released until the change has been sent.
    monitoredAction_.reset();
    tabModel_.setRecordingAction(std::nullopt);
    if (CorvellaActionDelegate* delegate = store_.delegate(); delegate != nullptr && change) {
        change(*delegate);
    }
    // After the change, so that the hot keys are taken back once, with it.
    retakeHotKeys();
}

void ShortcutsSettingsPane::releaseHotKeys()
{
    if (hotKeysReleased_) {
        return;
    }
    // Set before the delegate is told, so a nested call returns at once.
    hotKeysReleased_ = true;
    if (CorvellaActionDelegate* delegate = store_.delegate()) {
        delegate->triggerSetShortcutRecording(true);
    }
}

void ShortcutsSettingsPane::retakeHotKeys()
{
    if (!hotKeysReleased_) {
        return;
    }
    hotKeysReleased_ = false;
    if (CorvellaActionDelegate* delegate = store_.delegate()) {
        delegate->triggerSetShortcutRecording(false);
    }
}

void ShortcutsSettingsPane::resetDefaults()
{
    // Goes through endRecording so that a running recording is over before the defaults are
    // applied.
    endRecording([](CorvellaActionDelegate& delegate) { delegate.triggerResetShortcuts(); });
}

// Does not use endRecording, which would clear the model and so wipe out an action that has just
// been set elsewhere. The monitor exists whenever monitoredAction_ is set, because beginRecording
// makes it first.
void ShortcutsSettingsPane::followTabModel()
{
    // Cleared or moved elsewhere (the sidebar): the monitor stops too.
    if (monitoredAction_ && tabModel_.recordingAction() != monitoredAction_) {
        captureMonitor_->stop();
        monitoredAction_.reset();
        retakeHotKeys();
    }
    refresh();
}

void ShortcutsSettingsPane::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    endRecording();
}

void ShortcutsSettingsPane::refresh()
{
    const HotKeyBindings& shortcuts = store_.shortcuts();
    for (ShortcutRecorderRow* row : rows_) {
        // An action missing from the bindings is unbound, and its pill reads "Not Set".
        const auto bound = shortcuts.find(row->action());
        row->setState(bound == shortcuts.end() ? std::nullopt : std::optional(bound->second),
                      store_.shortcutConflicts().contains(row->action()), tabModel_.recordingAction() == row->action());
    }
}

} // namespace corvella
