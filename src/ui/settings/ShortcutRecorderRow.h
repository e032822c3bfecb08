#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/KeyCombo.h"
#include "ui/design/ColorScheme.h"
#include "windows/HotKeyAction.h"

class QLabel;

namespace corvella {

class PlainButton;

// The title of an action's row ("Tile Windows").
QString shortcutTitle(HotKeyAction action);

// One hot-key action in the Shortcuts pane: its title over its default
// combination (or a warning while the system refuses its hot key), and a
// pill showing its combination that starts or stops recording when clicked.
// It keeps no recording state: the pane tells it what to show.
class ShortcutRecorderRow : public QWidget {
    Q_OBJECT

public:
    ShortcutRecorderRow(HotKeyAction action, std::function<void()> onBeginRecording,
                        std::function<void()> onStopRecording, ColorScheme scheme, QWidget* parent = nullptr);

    HotKeyAction action() const { return action_; }
    bool isRecording() const { return isRecording_; }
    void setState(std::optional<KeyCombo> combo, bool hasConflict, bool isRecording);

    QString title() const;
    // "Default: Ctrl+Alt+6", or the warning while in conflict.
    QString detailText() const;
    PlainButton& pill() const { return *pill_; }

private:
    HotKeyAction action_;
    ColorScheme scheme_;
    bool isRecording_ = false;
    QLabel* title_;
    QLabel* defaultText_;
    QWidget* conflictLine_;
    QLabel* conflictText_;
    PlainButton* pill_;
};

} // namespace corvella
