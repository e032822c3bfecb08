#include "ui/design/LayoutSchematicGlyph.h"

#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double gap = LayoutSchematicGlyph::cellGap;

std::vector<QRectF> adaptiveGridCells(double width, double height)
{
    const double rowHeight = (height - gap) / 2;
    const double topWidth = (width - gap) / 2;
    const double bottomWidth = (width - 2 * gap) / 3;
    const double bottomY = rowHeight + gap;
    return {
        {0, 0, topWidth, rowHeight},
        {topWidth + gap, 0, topWidth, rowHeight},
        {0, bottomY, bottomWidth, rowHeight},
        {bottomWidth + gap, bottomY, bottomWidth, rowHeight},
        {2 * (bottomWidth + gap), bottomY, bottomWidth, rowHeight},
    };
}

std::vector<QRectF> uniformGridCells(double width, double height, int columns, int rows)
{
    const double cellWidth = (width - gap * (columns - 1)) / columns;
    const double cellHeight = (height - gap * (rows - 1)) / rows;
    std::vector<QRectF> result;
    for (int index = 0; index < columns * rows; ++index) {
        result.emplace_back((index % columns) * (cellWidth + gap), (index / columns) * (cellHeight + gap), cellWidth,
                            cellHeight);
    }
    return result;
}

std::vector<QRectF> mainAndStackCells(double width, double height)
{
    const double mainWidth = 0.56 * (width - gap);
    const double stackX = mainWidth + gap;
    const double stackWidth = (width - gap) - mainWidth;
    const double stackHeight = (height - 2 * gap) / 3;
    return {
        {0, 0, mainWidth, height},
        {stackX, 0, stackWidth, stackHeight},
        {stackX, stackHeight + gap, stackWidth, stackHeight},
        {stackX, 2 * (stackHeight + gap), stackWidth, stackHeight},
    };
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
        updateGeometry();
        update();
    }
}

QSize LayoutSchematicGlyph::sizeHint() const
{
    return {int(std::ceil(canvasSize.width() * scale_)), int(std::ceil(canvasSize.height() * scale_))};
}

std::vector<QRectF> LayoutSchematicGlyph::cells(LayoutPreset preset, QSizeF size)
{
    const double width = size.width();
    const double height = size.height();
    switch (preset) {
    case LayoutPreset::adaptiveGrid:
        return adaptiveGridCells(width, height);
    case LayoutPreset::grid3x2:
        return uniformGridCells(width, height, 3, 2);
    case LayoutPreset::grid2x2:
        return uniformGridCells(width, height, 2, 2);
    case LayoutPreset::mainAndStack:
        return mainAndStackCells(width, height);
    }
    return {};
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
