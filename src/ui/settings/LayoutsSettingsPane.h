#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "core/LayoutPreset.h"
#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"
#include "ui/settings/LayoutPresetButton.h"

class QLabel;

namespace corvella {

class CorvellaStore;
class SettingsSlider;
class SettingsToggleRow;
class SpringAnimation;

// The Layouts tab: the active layout configuration (preset, inner gap,
// outer margin and its link to the gap, main-pane ratio) and four behaviour
// switches. It shows the store's mirror of the active configuration and
// sends every change to the store's delegate; a store change updates the
// controls without calling the delegate back.
class LayoutsSettingsPane : public QWidget {
    Q_OBJECT

public:
    LayoutsSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent = nullptr);

    const std::vector<LayoutPresetButton*>& presetButtons() const { return presetButtons_; }
    SettingsSlider& gapSlider() const { return *gapSlider_; }
    SettingsSlider& marginSlider() const { return *marginSlider_; }
    SettingsSlider& ratioSlider() const { return *ratioSlider_; }
    GlassSegmentedPicker<bool>& marginLinkPicker() const { return *marginLinkPicker_; }
    QString gapText() const;
    QString marginText() const;
    QString ratioText() const;
    // Shown exactly while the margin is not linked to the gap.
    bool showsMarginSlider() const;
    const std::vector<SettingsToggleRow*>& toggleRows() const { return toggleRows_; }

private:
    QWidget* makePresetCard();
    QWidget* makeSpacingCard();
    QWidget* makeGapBlock();
    QWidget* makeMarginBlock();
    QWidget* makeRatioBlock();
    QWidget* makeBehaviourCard();
    void selectPreset(LayoutPreset preset);
    void refresh();
    void showPreset(LayoutPreset preset);
    void applyPresetHighlight(double transition);

    CorvellaStore& store_;
    ColorScheme scheme_;
    std::vector<LayoutPresetButton*> presetButtons_;
    std::optional<LayoutPreset> shownPreset_;
    std::optional<LayoutPreset> previousPreset_;
    bool isReportingPresetTap_ = false;
    SpringAnimation* presetAnimation_;
    SettingsSlider* gapSlider_ = nullptr;
    QLabel* gapText_ = nullptr;
    GlassSegmentedPicker<bool>* marginLinkPicker_ = nullptr;
    QWidget* marginRow_ = nullptr;
    SettingsSlider* marginSlider_ = nullptr;
    QLabel* marginText_ = nullptr;
    SettingsSlider* ratioSlider_ = nullptr;
    QLabel* ratioText_ = nullptr;
    std::vector<SettingsToggleRow*> toggleRows_;
};

} // namespace corvella
