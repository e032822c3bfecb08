#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

namespace corvella {

// The dashboard's keys while it is open, seen by the whole application
// before any widget: Escape closes the panel, and Ctrl+comma (exactly
// Control, standing in for Command-comma) closes it and opens the settings.
// Whether to swallow a key is decided at once; the callbacks are expected to
// act from a queued call. Every other key passes unchanged, and so does every
// key while a popup (one of the dashboard's menus) has the keyboard.
//
// Main thread only; installed on the application while the panel is open.
class PopoverKeyFilter final : public QObject {
    Q_OBJECT

public:
    enum class Action { pass, close, openSettings };

    PopoverKeyFilter(std::function<void()> onClose, std::function<void()> onOpenSettings);
    ~PopoverKeyFilter() override;

    // What a key press asks for. Ctrl+comma counts only without any other
    // modifier, Caps Lock included (NativeWindows::capsLockOn).
    static Action action(const QKeyEvent& event);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onClose_;
    std::function<void()> onOpenSettings_;
};

} // namespace corvella
