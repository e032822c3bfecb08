/*
 * Turns key presses into a recorded shortcut, a clear or a cancel. While recording, KeyPressFilter
 * passes each press to handleKeyPress, which ignores it, beeps or queues an outcome stamped with
 * recordingNumber_. The event loop later runs deliver, which drops a stale stamp and otherwise
 * stops recording before calling back.
 */
#include "windows/ShortcutCaptureMonitor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>

#include <optional>

#include "platform/KeyCodeTable.h"

namespace corvella {

namespace {

constexpr std::uint32_t deleteKeyCode = 51;
constexpr std::uint32_t forwardDeleteKeyCode = 117;
constexpr std::uint32_t escapeKeyCode = 53;

// Shift is left out on purpose: Shift with a letter is ordinary typing, so it cannot make a
// shortcut by itself.
constexpr std::uint32_t commandLikeModifiers = KeyCombo::controlMask | KeyCombo::optionMask | KeyCombo::cmdMask;

// Swallows key presses and shortcut overrides of every object; hands the
// presses on.
class KeyPressFilter final : public QObject {
public:
    explicit KeyPressFilter(std::function<void(const QKeyEvent&)> onKeyPress)
        : onKeyPress_(std::move(onKeyPress))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted: the press is delivered as a key press (swallowed
            // below) instead of triggering a shortcut.
            event->accept();
            return true;
        case QEvent::KeyPress:
            onKeyPress_(static_cast<const QKeyEvent&>(*event));
            return true;
        default:
            // Other events, key releases among them, go on to their receivers.
            return false;
        }
    }

private:
    std::function<void(const QKeyEvent&)> onKeyPress_;
};

// Keys that only change the modifiers: on their own they neither beep nor end
// the recording.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

} // namespace

// Builds the mask bit by bit: Control and Shift together give 4096 + 512 = 4608.
std::uint32_t carbonHotKeyModifiers(Qt::KeyboardModifiers modifiers)
{
    std::uint32_t mask = 0;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= KeyCombo::controlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= KeyCombo::optionMask;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= KeyCombo::shiftMask;
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        mask |= KeyCombo::cmdMask;
    }
    return mask;
}

ShortcutCaptureMonitor::ShortcutCaptureMonitor(Beeper& beeper)
    : beeper_(beeper),
      keyFilter_(std::make_unique<KeyPressFilter>([this](const QKeyEvent& event) { handleKeyPress(event); }))
{
}

ShortcutCaptureMonitor::~ShortcutCaptureMonitor() { stop(); }

void ShortcutCaptureMonitor::start(CaptureCallback onCapture, Callback onClear, Callback onCancel)
{
    // Runs before the application check, so a recording in progress ends even when no new one can
    // begin.
    stop();
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    onCapture_ = std::move(onCapture);
    onClear_ = std::move(onClear);
    onCancel_ = std::move(onCancel);
    application->installEventFilter(keyFilter_.get());
    recording_ = true;
}

void ShortcutCaptureMonitor::stop()
{
    // Bumped before the early return, so a start from idle gets a fresh number too.
    ++recordingNumber_;
    if (!recording_) {
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(keyFilter_.get());
    }
    recording_ = false;
}

void ShortcutCaptureMonitor::handleKeyPress(const QKeyEvent& event)
{
    if (isModifierKey(event.key())) {
        return;
    }
    // Tested for absence, not for zero, because 0 is a usable key code: the default toggleAuto
    // binding has it.
    const std::optional<std::uint32_t> key = KeyCodeTable::macFromX11(event.nativeScanCode());
    if (!key) {
        beeper_.beep();
        return;
    }
    const std::uint32_t modifiers = carbonHotKeyModifiers(event.modifiers());
    // Only the bare key clears or cancels. Shift with Delete has mask 512 and falls through to the
    // beep; Control with Escape has 4096 and is captured as a combination.
    if (modifiers == 0 && (*key == deleteKeyCode || *key == forwardDeleteKeyCode)) {
        queueOutcome(onClear_);
    } else if (modifiers == 0 && *key == escapeKeyCode) {
        queueOutcome(onCancel_);
    } else if ((modifiers & commandLikeModifiers) == 0) {
        beeper_.beep();
    } else {
        queueOutcome([onCapture = onCapture_, combo = KeyCombo{*key, modifiers}] {
            // Checked here because this wrapping lambda is never empty itself, so the test in
            // deliver cannot notice a missing onCapture.
            if (onCapture) {
                onCapture(combo);
            }
        });
    }
}

void ShortcutCaptureMonitor::queueOutcome(Callback outcome)
{
    // Delivered from the event loop, after the filter has returned; the first
    // outcome delivered ends the recording, so later ones of the same
    // recording are dropped.
    QMetaObject::invokeMethod(
        keyFilter_.get(),
        [this, recording = recordingNumber_, outcome = std::move(outcome)] { deliver(recording, outcome); },
        Qt::QueuedConnection);
}

void ShortcutCaptureMonitor::deliver(std::uint64_t recording, const Callback& outcome)
{
    // If two presses are queued under number 1, the first delivery stops recording and moves the
    // number to 2, so the second no longer matches.
    if (recording != recordingNumber_) {
        return;
    }
    // Must come before the callback: afterwards it would end a recording that the callback had
    // just started.
    stop();
    if (outcome) {
        outcome();
    }
}

} // namespace corvella
