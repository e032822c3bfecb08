#pragma once

#include <QAbstractButton>

#include "core/LayoutPreset.h"
#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class LayoutSchematicGlyph;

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

} // namespace corvella
