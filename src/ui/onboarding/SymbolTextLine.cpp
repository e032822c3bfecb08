/*
 * Measures and paints a text with an optional symbol beside it. size() and paint() share
 * symbolWidth() and the same fonts on the same device, so the space reserved matches the space
 * painted.
 */
#include "ui/onboarding/SymbolTextLine.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "ui/design/SystemSymbols.h"

namespace corvella {

double SymbolTextLine::symbolWidth(const QPaintDevice& device) const
{
    if (!symbol) {
        return 0;
    }
    const auto glyph = SystemSymbols::glyph(symbol->name);
    return glyph ? QFontMetricsF(SystemSymbols::font(symbol->points, device), &device).horizontalAdvance(*glyph) : 0;
}

QSizeF SymbolTextLine::size(const QPaintDevice& device) const
{
    const QFontMetricsF metrics(font, &device);
    double width = metrics.horizontalAdvance(text);
    double height = metrics.height();
    if (symbol) {
        // The spacing counts even when the symbol's name has no glyph and its width is 0;
        // paintSymbol advances by the same sum.
        width += symbolWidth(device) + spacing;
        height = std::max(height, QFontMetricsF(SystemSymbols::font(symbol->points, device), &device).height());
    }
    return {width, height};
}

void SymbolTextLine::paint(QPainter& painter, const QRectF& bounds) const
{
    const QPaintDevice& device = *painter.device();
    const double textWidth = QFontMetricsF(font, &device).horizontalAdvance(text);
    // With a 12 wide leading symbol, spacing 6 and text 60 wide, the line is 78 wide: in bounds
    // from 0 to 100 it starts at 11, and the text runs from 29 to 89.
    double x = bounds.center().x() - size(device).width() / 2;
    const auto paintSymbol = [&] {
        const double width = symbolWidth(device);
        SystemSymbols::draw(painter, symbol->name, QRectF(x, bounds.top(), width, bounds.height()), symbol->points,
                            symbol->color);
        x += width + spacing;
    };
    if (symbol && !symbol->trailing) {
        paintSymbol();
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(x, bounds.top(), textWidth, bounds.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, text);
    painter.restore();
    x += textWidth + spacing;
    if (symbol && symbol->trailing) {
        paintSymbol();
    }
}

} // namespace corvella
