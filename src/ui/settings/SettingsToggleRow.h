#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class GlassSwitch;

// A setting that is on or off: its title over a wrapping explanation, and a
// switch at the trailing end. The row changes nothing itself: a tap on the
// switch calls `onToggle`, and the pane sets the state it reads from the
// store.
class SettingsToggleRow : public QWidget {
    Q_OBJECT

public:
    SettingsToggleRow(const QString& title, const QString& subtitle, bool isOn, std::function<void()> onToggle,
                      ColorScheme scheme, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    QString subtitle() const;
    bool isOn() const;
    void setOn(bool isOn);

    GlassSwitch& glassSwitch() const { return *switch_; }

private:
    QLabel* title_;
    QLabel* subtitle_;
    GlassSwitch* switch_;
};

} // namespace corvella
