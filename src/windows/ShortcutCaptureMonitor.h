#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <Qt>

#include "core/KeyCombo.h"
#include "platform/Beeper.h"

class QKeyEvent;
class QObject;

namespace corvella {

// The Carbon modifier mask of Qt's modifiers: Control 4096, Alt as Option
// 2048, Shift 512, Meta (the Super key) as Command 256; others are ignored.
std::uint32_t carbonHotKeyModifiers(Qt::KeyboardModifiers modifiers);

// Records one keyboard shortcut. While recording, a key filter on the
// application object swallows every key press (and its shortcut override, so
// no application shortcut fires) and turns the first decisive press into one
// outcome: a combination, a request to clear the binding (Delete or Forward
// Delete alone), or a cancellation (Escape alone). Presses without Control,
// Option or Command beep and recording goes on; presses of modifier keys
// alone are ignored. Keys are read by position (the native scan code) through
// the key-code table, so the stored code does not depend on the layout; a key
// without an entry beeps.
//
// Main thread only, with a QCoreApplication. Each outcome is delivered later
// from the event loop, after recording has ended, so its callback may start a
// new recording; an outcome whose recording was stopped or replaced before
// delivery is dropped.
class ShortcutCaptureMonitor {
public:
    using CaptureCallback = std::function<void(KeyCombo combo)>;
    using Callback = std::function<void()>;

    // The beeper must outlive the monitor.
    explicit ShortcutCaptureMonitor(Beeper& beeper);
    ~ShortcutCaptureMonitor();

    ShortcutCaptureMonitor(const ShortcutCaptureMonitor&) = delete;
    ShortcutCaptureMonitor& operator=(const ShortcutCaptureMonitor&) = delete;

    // Starts recording, replacing a recording in progress. Does nothing
    // without an application object.
    void start(CaptureCallback onCapture, Callback onClear, Callback onCancel);
    // Ends recording; nothing happens when not recording.
    void stop();

private:
    void handleKeyPress(const QKeyEvent& event);
    void queueOutcome(Callback outcome);
    void deliver(std::uint64_t recording, const Callback& outcome);

    Beeper& beeper_;
    // Installed on the application object exactly while recording; it is also
    // the context of queued outcomes, which die with it.
    std::unique_ptr<QObject> keyFilter_;
    bool recording_ = false;
    // Bumped by start and stop, so that an outcome of an ended recording is
    // recognised and dropped.
    std::uint64_t recordingNumber_ = 0;
    CaptureCallback onCapture_;
    Callback onClear_;
    Callback onCancel_;
};

} // namespace corvella
