#pragma once

#include <QAbstractButton>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/BentoGlassCard.h"

namespace corvella {

class QuickActionIconButton;

// One preset of the layout card: the preset's glyph over its short title, in
// blue while it is the active preset. Hovering it reports the preset.
class PresetTile : public QAbstractButton {
    Q_OBJECT

public:
    PresetTile(LayoutPreset preset, std::function<void(bool entered)> onHover, ColorScheme scheme,
               QWidget* parent = nullptr);

    LayoutPreset preset() const { return preset_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LayoutPreset preset_;
    std::function<void(bool)> onHover_;
    bool isSelected_ = false;
    ColorScheme scheme_;
};

// The "Tile Now" button: a symbol, the title and the tile hot key's cap on
// the brand gradient; it takes the width the command buttons leave.
class TileNowButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TileNowButton(ColorScheme scheme, QWidget* parent = nullptr);

    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& shortcut);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shortcut_;
    ColorScheme scheme_;
};

// "Undo Last Tile" across the card's width, with the number of windows it
// puts back at the trailing end.
class UndoButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit UndoButton(ColorScheme scheme, QWidget* parent = nullptr);

    // "1 window", "3 windows".
    static QString countText(int count);
    int count() const { return count_; }
    void setCount(int count);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_ = 0;
    ColorScheme scheme_;
};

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
