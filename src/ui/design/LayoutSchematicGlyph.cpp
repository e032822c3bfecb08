/*
 * Divides a frame into the cells of a layout preset and paints them as rounded blocks. The static
 * cells and paint hold all the geometry and drawing; the widget stores preset, selection, scheme
 * and scale, and hands them to paint on each paint event. The order of the returned cells matters,
 * because paint gives the first one the stronger colour.
 */
#include "ui/design/LayoutSchematicGlyph.h"

#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

std::vector<QRectF> adaptiveGridCells(const QRectF& frame, double gap)
{
    const double left = frame.left();
    const double top = frame.top();
    // Gaps come off before the division, so cells and gaps together fill the frame exactly. On the
    // 28 by 18 canvas with a gap of 2, rows are 8 high, the upper cells 13 wide and the lower ones
    // 8. A frame smaller than its gaps would give negative sizes.
    const double rowHeight = (frame.height() - gap) / 2;
    const double topWidth = (frame.width() - gap) / 2;
    const double bottomWidth = (frame.width() - 2 * gap) / 3;
    const double bottomY = top + (rowHeight + gap);
    return {
        {left, top, topWidth, rowHeight},
        {left + (topWidth + gap), top, topWidth, rowHeight},
        {left, bottomY, bottomWidth, rowHeight},
        {left + (bottomWidth + gap), bottomY, bottomWidth, rowHeight},
        {left + 2 * (bottomWidth + gap), bottomY, bottomWidth, rowHeight},
    };
}

std::vector<QRectF> uniformGridCells(const QRectF& frame, double gap, int columns, int rows)
{
    const double cellWidth = (frame.width() - gap * (columns - 1)) / columns;
    const double cellHeight = (frame.height() - gap * (rows - 1)) / rows;
    std::vector<QRectF> result;
    // Cells run row by row from the top left. In three columns, index 4 is column 1 of row 1,
    // which on the 28 by 18 canvas with a gap of 2 starts at (10, 10). Both counts must be at
    // least 1, as they are divisors.
    for (int index = 0; index < columns * rows; ++index) {
        result.emplace_back(frame.left() + (index % columns) * (cellWidth + gap),
                            frame.top() + (index / columns) * (cellHeight + gap), cellWidth, cellHeight);
    }
    return result;
}

std::vector<QRectF> mainAndStackCells(const QRectF& frame, double gap)
{
    const double mainWidth = LayoutSchematicGlyph::mainShare * (frame.width() - gap);
    const double stackX = frame.left() + mainWidth + gap;
    // The stack takes what the main cell leaves, so the two widths and the gap add up to the
    // frame. For a width of 28 and a gap of 2, the main cell is 14.56 wide and the stack 11.44,
    // starting at 16.56.
    const double stackWidth = (frame.width() - gap) - mainWidth;
    const double stackHeight = (frame.height() - 2 * gap) / 3;
    std::vector<QRectF> result{{frame.left(), frame.top(), mainWidth, frame.height()}};
    for (int index = 0; index < 3; ++index) {
        result.emplace_back(stackX, frame.top() + index * (stackHeight + gap), stackWidth, stackHeight);
    }
    return result;
}

} // namespace

LayoutSchematicGlyph::LayoutSchematicGlyph(LayoutPreset preset, bool isSelected, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , preset_(preset)
    , isSelected_(isSelected)
    , scheme_(scheme)
{
}

void LayoutSchematicGlyph::setPreset(LayoutPreset preset)
{
    if (preset_ != preset) {
        preset_ = preset;
        update();
    }
}

void LayoutSchematicGlyph::setSelected(bool isSelected)
{
    if (isSelected_ != isSelected) {
        isSelected_ = isSelected;
        update();
    }
}

void LayoutSchematicGlyph::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

void LayoutSchematicGlyph::setScale(double scale)
{
    if (scale_ != scale) {
        scale_ = scale;
        // Only the scale enters sizeHint; every preset is drawn on the same canvas, so the other
        // setters leave the geometry alone.
        updateGeometry();
        update();
    }
}

QSize LayoutSchematicGlyph::sizeHint() const
{
    return {int(std::ceil(canvasSize.width() * scale_)), int(std::ceil(canvasSize.height() * scale_))};
}

std::vector<QRectF> LayoutSchematicGlyph::cells(LayoutPreset preset, const QRectF& frame, double gap)
{
    switch (preset) {
    case LayoutPreset::adaptiveGrid:
        return adaptiveGridCells(frame, gap);
    case LayoutPreset::grid3x2:
        return uniformGridCells(frame, gap, 3, 2);
    case LayoutPreset::grid2x2:
        return uniformGridCells(frame, gap, 2, 2);
    case LayoutPreset::mainAndStack:
        return mainAndStackCells(frame, gap);
    }
    // A value that matches no case yields no cells, and paint then draws nothing.
    return {};
}

std::vector<QRectF> LayoutSchematicGlyph::cells(LayoutPreset preset, QSizeF size)
{
    return cells(preset, QRectF(QPointF(0, 0), size), cellGap);
}

LayoutSchematicGlyph::CellColors LayoutSchematicGlyph::cellColors(bool isSelected, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    if (isSelected) {
        const QColor base = dark ? CorvellaPalette::brand().base : CorvellaPalette::brandLight().base;
        return {base, SystemColors::withOpacity(base, dark ? 0.42 : 0.32)};
    }
    const QColor primary = SystemColors::primary(scheme);
    return {SystemColors::withOpacity(primary, dark ? 0.55 : 0.45),
            SystemColors::withOpacity(primary, dark ? 0.22 : 0.16)};
}

void LayoutSchematicGlyph::paint(QPainter& painter, const QRectF& frame, LayoutPreset preset, bool isSelected,
                                 ColorScheme scheme, double scale)
{
    const CellColors colors = cellColors(isSelected, scheme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The painter applies these to a point in reverse: the canvas is first moved so that its
    // centre is the origin, then scaled, then moved to the frame's centre. At scale 2 in a 60 by
    // 40 frame, the canvas corner (0, 0) goes to (-14, -9), (-28, -18) and at last (2, 2). The
    // frame gives only the centre; a drawing larger than it is neither shrunk nor clipped here.
    painter.translate(frame.center());
    painter.scale(scale, scale);
    painter.translate(-canvasSize.width() / 2, -canvasSize.height() / 2);
    bool first = true;
    for (const QRectF& cell : cells(preset, canvasSize)) {
        painter.fillPath(ContinuousCorners::roundedRect(cell, cellCornerRadius), first ? colors.first : colors.other);
        first = false;
    }
    painter.restore();
}

void LayoutSchematicGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), preset_, isSelected_, scheme_, scale_);
}

} // namespace corvella
