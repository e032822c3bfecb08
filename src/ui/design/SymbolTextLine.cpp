/*
 * Lays out and paints a dot, a symbol and a text in one row. Painting first measures the whole
 * line to find its left end, then moves a single x position along as the parts are drawn, so
 * measuring and painting have to agree on device, widths and gaps.
 */
#include "ui/design/SymbolTextLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/design/SystemSymbols.h"

namespace corvella {

double SymbolTextLine::symbolWidth(const QPaintDevice& device) const
{
    if (!symbol) {
        return 0;
    }
    const auto glyph = SystemSymbols::glyph(symbol->name);
    // Zero stands for "no part": a name without a glyph takes up neither width nor a gap.
    return glyph ? QFontMetricsF(SystemSymbols::font(symbol->points, device), &device).horizontalAdvance(*glyph) : 0;
}

double SymbolTextLine::textWidth(const QPaintDevice& device) const
{
    const double advance = text.isEmpty() ? 0 : QFontMetricsF(font, &device).horizontalAdvance(text);
    // With a minimum of 20 an empty text still counts as a part 20 wide.
    return std::max(advance, minimumTextWidth);
}

QSizeF SymbolTextLine::size(const QPaintDevice& device) const
{
    double width = 0;
    int parts = 0;
    for (const double part : {dot ? dot->diameter : 0.0, symbolWidth(device), textWidth(device)}) {
        if (part > 0) {
            width += part;
            ++parts;
        }
    }
    // The text font's line height counts even when the text is empty; a symbol can only raise it.
    double height = QFontMetricsF(font, &device).height();
    if (symbol) {
        height = std::max(height, QFontMetricsF(SystemSymbols::font(symbol->points, device), &device).height());
    }
    // Gaps lie only between parts: widths 6, 12 and 40 with spacing 4 give 58 + 2 * 4 = 66. The
    // max keeps a line without parts from getting a negative gap.
    return {width + spacing * std::max(parts - 1, 0), height};
}

void SymbolTextLine::paint(QPainter& painter, const QRectF& bounds) const
{
    const QPaintDevice& device = *painter.device();
    double x = bounds.center().x() - size(device).width() / 2;
    if (dot) {
        QPainterPath circle;
        circle.addEllipse(QRectF(x, bounds.center().y() - dot->diameter / 2, dot->diameter, dot->diameter));
        painter.fillPath(circle, dot->color);
        x += dot->diameter + spacing;
    }
    const auto paintSymbol = [&] {
        const double width = symbolWidth(device);
        if (width <= 0) {
            return;
        }
        const QRectF box(x, bounds.top(), width, bounds.height());
        painter.save();
        // Rotation turns about the origin, so the origin moves to the box's centre and back again,
        // which lets the box keep its unrotated coordinates.
        painter.translate(box.center());
        painter.rotate(symbol->rotation);
        painter.translate(-box.center());
        SystemSymbols::draw(painter, symbol->name, box, symbol->points, symbol->color);
        painter.restore();
        x += width + spacing;
    };
    if (symbol && !symbol->trailing) {
        paintSymbol();
    }
    if (const double width = textWidth(device); width > 0) {
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, bounds.top(), width, bounds.height()), Qt::AlignCenter | Qt::TextDontClip, text);
        painter.restore();
        x += width + spacing;
    }
    if (symbol && symbol->trailing) {
        paintSymbol();
    }
}

} // namespace corvella
