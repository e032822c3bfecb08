#pragma once

#include <QAbstractButton>

#include <functional>

#include "core/LayoutPreset.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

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

} // namespace corvella
