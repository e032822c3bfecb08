#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Grid.h"
#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"
#include "ui/design/PlainButton.h"

namespace corvella {

class DashboardLabel;
class GlassSwitch;

// The optional panel under the dashboard header with the less frequent
// settings, in three rows: the caption and the per-display profile button;
// the menu-bar icon style, raising on a manual tile and whether the outer
// margin follows the gap; the main-pane split with either the HUD and badge
// switches or, with a custom outer margin, the margin picker. It shows the
// values it is given and reports choices through the callbacks.
class StudioDrawerView : public QWidget {
    Q_OBJECT

public:
    struct Values {
        MenuBarIconStyle menuBarStyle = MenuBarIconStyle::liveGrid;
        bool showHUDFeedback = true;
        bool showSlotFlash = true;
        bool raiseOnManualTile = true;
        bool outerMarginLinked = true;
        double outerMargin = Grid::defaultOuterMargin;
        double mainRatio = Grid::defaultMainRatio;
        std::optional<std::string> activeDisplayName;
        bool activeDisplayHasCustomProfile = false;

        friend bool operator==(const Values&, const Values&) = default;
    };

    struct Callbacks {
        std::function<void(MenuBarIconStyle)> onSelectMenuBarStyle;
        std::function<void(bool)> onSetHUDFeedback;
        std::function<void(bool)> onSetSlotFlash;
        std::function<void(bool)> onSetRaiseOnManualTile;
        std::function<void(bool)> onSetOuterMarginLinked;
        std::function<void(double)> onSetOuterMargin;
        // The ratio as a fraction: the chosen percentage divided by 100.
        std::function<void(double)> onSetMainRatio;
        std::function<void(bool)> onTogglePerDisplayProfile;
    };

    StudioDrawerView(Values values, Callbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    const Values& values() const { return values_; }
    // Updates the rows in place.
    void setValues(const Values& values);
    void setColorScheme(ColorScheme scheme);

    static QString profileButtonText(bool hasCustomProfile, const std::string& displayName);
    static PlainButton::Look profileButtonLook(bool hasCustomProfile, ColorScheme scheme);

    GlassSegmentedPicker<MenuBarIconStyle>& menuBarPicker() const { return *menuBarPicker_; }
    GlassSegmentedPicker<bool>& raisePicker() const { return *raisePicker_; }
    GlassSegmentedPicker<bool>& outerEdgePicker() const { return *outerEdgePicker_; }
    GlassSegmentedPicker<std::int64_t>& mainSplitPicker() const { return *mainSplitPicker_; }
    GlassSegmentedPicker<std::int64_t>& edgePicker() const { return *edgePicker_; }
    GlassSwitch& hudSwitch() const { return *hudSwitch_; }
    GlassSwitch& badgesSwitch() const { return *badgesSwitch_; }
    PlainButton& profileButton() const { return *profileButton_; }
    // The group of the Edge picker and the group of the two switches; one of
    // them shows.
    QWidget& edgeGroup() const { return *edgeGroup_; }
    QWidget& feedbackGroup() const { return *feedbackGroup_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* captioned(const QString& caption, QWidget* control, bool stacked);
    void buildRows(Callbacks callbacks);
    void applyValues();

    Values values_;
    ColorScheme scheme_;
    std::vector<DashboardLabel*> labels_;
    PlainButton* profileButton_ = nullptr;
    GlassSegmentedPicker<MenuBarIconStyle>* menuBarPicker_ = nullptr;
    GlassSegmentedPicker<bool>* raisePicker_ = nullptr;
    GlassSegmentedPicker<bool>* outerEdgePicker_ = nullptr;
    GlassSegmentedPicker<std::int64_t>* mainSplitPicker_ = nullptr;
    GlassSegmentedPicker<std::int64_t>* edgePicker_ = nullptr;
    GlassSwitch* hudSwitch_ = nullptr;
    GlassSwitch* badgesSwitch_ = nullptr;
    QWidget* edgeGroup_ = nullptr;
    QWidget* feedbackGroup_ = nullptr;
};

} // namespace corvella
