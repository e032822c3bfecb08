#pragma once

#include <QString>

#include <functional>
#include <string>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"

namespace corvella {

// A compact command button of the layout card: a symbol and a short label on
// a rounded plate, amber while highlighted, with the command's hot key in its
// tool tip ("Zoom (Ctrl+Alt+Z)").
class QuickActionIconButton : public PlainButton {
    Q_OBJECT

public:
    struct Values {
        std::string symbol;
        QString label;
        QString shortcut;
        bool highlighted = false;

        friend bool operator==(const Values&, const Values&) = default;
    };

    QuickActionIconButton(Values values, std::function<void()> action, ColorScheme scheme, QWidget* parent = nullptr);

    const Values& values() const { return values_; }
    void setValues(const Values& values);
    void setColorScheme(ColorScheme scheme);

    static Look lookFor(const Values& values, ColorScheme scheme);
    static QString toolTipFor(const Values& values);

private:
    void apply();

    Values values_;
    ColorScheme scheme_;
};

} // namespace corvella
