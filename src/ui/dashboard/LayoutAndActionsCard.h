#pragma once

#include <array>
#include <optional>

#include "ui/dashboard/DashboardCards.h"
#include "ui/dashboard/PresetTile.h"
#include "ui/dashboard/TileNowButton.h"
#include "ui/dashboard/UndoButton.h"
#include "ui/design/BentoGlassCard.h"

namespace corvella {

class QuickActionIconButton;

// The card for choosing the layout and firing the manual commands: a row of
// the four presets (hovering one previews it in the live grid), a row of
// "Tile Now" and the zoom (or restore), slot 1 and rotate buttons, and,
// while an undo set exists, "Undo Last Tile".
class LayoutAndActionsCard : public BentoGlassCard {
    Q_OBJECT

public:
    LayoutAndActionsCard(LayoutAndActionsCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    void setInputs(const LayoutAndActionsInputs& inputs);
    void setColorScheme(ColorScheme scheme);

    const std::array<PresetTile*, 4>& presetTiles() const { return presetTiles_; }
    TileNowButton& tileNowButton() const { return *tileNowButton_; }
    QuickActionIconButton& zoomButton() const { return *zoomButton_; }
    QuickActionIconButton& promoteButton() const { return *promoteButton_; }
    QuickActionIconButton& rotateButton() const { return *rotateButton_; }
    UndoButton& undoButton() const { return *undoButton_; }

private:
    void presetHovered(LayoutPreset preset, bool entered);

    LayoutAndActionsCallbacks callbacks_;
    ColorScheme scheme_;
    // The hovered preset as this card last set or was given it: a pointer
    // that moves straight onto the next tile may report leaving the first
    // after entering the second, before the dashboard has answered.
    std::optional<LayoutPreset> hoveredPreset_;
    std::array<PresetTile*, 4> presetTiles_{};
    TileNowButton* tileNowButton_;
    QuickActionIconButton* zoomButton_;
    QuickActionIconButton* promoteButton_;
    QuickActionIconButton* rotateButton_;
    UndoButton* undoButton_;
};

} // namespace corvella
