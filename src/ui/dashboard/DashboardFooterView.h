#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Grid.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"
#include "ui/design/PlainButton.h"

namespace corvella {

class DashboardLabel;
class GlassSwitch;

// The dashboard's bottom row: the gap picker, the switches for automatic
// tiling and launch at login, the settings button and Quit. It shows the
// values it is given and reports taps through the callbacks.
class DashboardFooterView : public QWidget {
    Q_OBJECT

public:
    struct Values {
        double gapSize = Grid::defaultGap;
        bool isAutomatic = true;
        bool launchAtLogin = false;

        friend bool operator==(const Values&, const Values&) = default;
    };

    struct Callbacks {
        std::function<void(double)> onSelectGap;
        std::function<void()> onToggleAutomatic;
        std::function<void()> onToggleLaunchAtLogin;
        std::function<void()> onOpenSettings;
        std::function<void()> onQuit;
    };

    static constexpr int gapPickerWidth = 134;

    DashboardFooterView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    const Values& values() const { return values_; }
    // Updates the row in place.
    void setValues(const Values& values);
    void setColorScheme(ColorScheme scheme);

    // The settings and Quit buttons: a rounded rectangle of radius 6 over a
    // light fill, outlined.
    static PlainButton::Look settingsButtonLook(ColorScheme scheme);
    static PlainButton::Look quitButtonLook(ColorScheme scheme);

    GlassSegmentedPicker<std::int64_t>& gapPicker() const { return *gapPicker_; }
    GlassSwitch& automaticSwitch() const { return *automaticSwitch_; }
    GlassSwitch& loginSwitch() const { return *loginSwitch_; }
    PlainButton& settingsButton() const { return *settingsButton_; }
    PlainButton& quitButton() const { return *quitButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* switchGroup(const QString& caption, GlassSwitch* control, const QString& toolTip);
    void applyValues();

    Values values_;
    ColorScheme scheme_;
    std::vector<DashboardLabel*> labels_;
    GlassSegmentedPicker<std::int64_t>* gapPicker_;
    GlassSwitch* automaticSwitch_;
    GlassSwitch* loginSwitch_;
    QWidget* divider_;
    PlainButton* settingsButton_;
    PlainButton* quitButton_;
};

} // namespace corvella
