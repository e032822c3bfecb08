#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <vector>

#include "core/LayoutPreset.h"
#include "ui/design/ColorScheme.h"

class QPainter;

namespace corvella {

// The small picture of a layout preset: its cells as rounded blocks, the
// first (slot 1) emphasised, in neutral tones or, when selected, in the brand
// colour. The drawing is always 28 × 18 points centred in the widget; a
// larger widget only adds space around it, a scale enlarges cells, gaps and
// corners alike.
class LayoutSchematicGlyph : public QWidget {
    Q_OBJECT

public:
    static constexpr QSizeF canvasSize{28, 18};
    static constexpr double cellGap = 2;
    static constexpr double cellCornerRadius = 2;
    // The main cell's share of the width less the gap in main and stack, in
    // every small picture of the presets.
    static constexpr double mainShare = 0.56;

    struct CellColors {
        QColor first; // cell 0
        QColor other; // every further cell
    };

    LayoutSchematicGlyph(LayoutPreset preset, bool isSelected, ColorScheme scheme, QWidget* parent = nullptr);

    void setPreset(LayoutPreset preset);
    void setSelected(bool isSelected);
    void setColorScheme(ColorScheme scheme);
    // The scale of the drawing about its centre (1 by default).
    void setScale(double scale);

    QSize sizeHint() const override;

    // The schematic cells of the preset in `frame`, `gap` apart, in drawing
    // order: the adaptive grid as two over three, main and stack with its
    // main cell first. Every small picture of the presets draws these.
    static std::vector<QRectF> cells(LayoutPreset preset, const QRectF& frame, double gap);
    // The glyph's cells on a canvas of this size, from its top-left corner.
    static std::vector<QRectF> cells(LayoutPreset preset, QSizeF size);
    static CellColors cellColors(bool isSelected, ColorScheme scheme);

    // Draws the glyph at `scale`, centred in `frame`.
    static void paint(QPainter& painter, const QRectF& frame, LayoutPreset preset, bool isSelected, ColorScheme scheme,
                      double scale = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LayoutPreset preset_;
    bool isSelected_;
    ColorScheme scheme_;
    double scale_ = 1;
};

} // namespace corvella
