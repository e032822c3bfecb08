#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <optional>
#include <vector>

#include "core/Grid.h"
#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"

class QLabel;

namespace corvella {

class CorvellaStore;
class LayoutSchematicGlyph;
class SettingsSlider;
class SettingsToggleRow;
class SpringAnimation;

// A preset's card in the Layouts pane: its schematic glyph, title and
// subtitle, on a blue rounded rectangle when it is the active preset.
class LayoutPresetButton : public QAbstractButton {
    Q_OBJECT

public:
    LayoutPresetButton(LayoutPreset preset, ColorScheme scheme, QWidget* parent = nullptr);

    LayoutPreset preset() const { return preset_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    // How far the background shows the selected look, 0 to 1 (it fades
    // while the selection moves between cards).
    void setHighlight(double highlight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LayoutPreset preset_;
    ColorScheme scheme_;
    bool isSelected_ = false;
    double highlight_ = 0;
    LayoutSchematicGlyph* glyph_;
    QLabel* title_;
};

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
