#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"

class QVariantAnimation;

namespace corvella {

class DashboardLabel;
class PopoverModeSwitcher;
class SpringAnimation;
class StatusDot;

// The dashboard's top row: the emblem and name over a status line with a
// coloured dot, then the mode switcher, the pane-count pill, the Studio pill
// and the round tile button, which spins while a tiling pass runs. It shows
// the values it is given and reports taps through the callbacks.
class DashboardHeaderView : public QWidget {
    Q_OBJECT

public:
    struct Values {
        bool isTrusted = true;
        bool isAutomatic = true;
        bool isZoomed = false;
        bool isTiling = false;
        QString statusText;
        PopoverViewMode viewMode = PopoverViewMode::compact;
        bool showMenuBarCount = true;
        bool showStudioDrawer = false;
        QString tileShortcutLabel;

        friend bool operator==(const Values&, const Values&) = default;
    };

    struct Callbacks {
        std::function<void(PopoverViewMode)> onSelectViewMode;
        std::function<void()> onToggleMenuBarCount;
        std::function<void()> onToggleStudioDrawer;
        std::function<void()> onTileNow;
    };

    // One full turn of the tile button while tiling, in milliseconds.
    static constexpr int spinPeriod = 700;

    DashboardHeaderView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    const Values& values() const { return values_; }
    // Updates the row in place.
    void setValues(const Values& values);
    void setColorScheme(ColorScheme scheme);

    // Crimson without trust, else amber while zoomed, else emerald with
    // automatic tiling, else the secondary colour at 60 %.
    static QColor statusDotColor(const Values& values, ColorScheme scheme);
    static PlainButton::Look paneCountPillLook(bool isOn, ColorScheme scheme);
    static PlainButton::Look studioPillLook(bool isOn, ColorScheme scheme);
    static PlainButton::Look tileButtonLook(ColorScheme scheme);

    PopoverModeSwitcher& modeSwitcher() const { return *modeSwitcher_; }
    PlainButton& paneCountPill() const { return *paneCountPill_; }
    PlainButton& studioPill() const { return *studioPill_; }
    PlainButton& tileButton() const { return *tileButton_; }
    const DashboardLabel& statusLabel() const { return *statusLabel_; }
    // Whether the tile button is spinning now.
    bool isSpinning() const;

private:
    void applyValues();
    void applyTiling();

    Values values_;
    ColorScheme scheme_;
    DashboardLabel* titleLabel_;
    StatusDot* statusDot_;
    DashboardLabel* statusLabel_;
    PopoverModeSwitcher* modeSwitcher_;
    PlainButton* paneCountPill_;
    PlainButton* studioPill_;
    PlainButton* tileButton_;
    QVariantAnimation* spin_;
    SpringAnimation* settle_;
};

} // namespace corvella
