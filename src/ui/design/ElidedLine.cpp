/*
 * Draws a single line of text, shortened to fit its box.
 */
#include "ui/design/ElidedLine.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace corvella {

void ElidedLine::draw(QPainter& painter, const QString& text, const QFont& font, const QColor& color,
                      const QRectF& box, Qt::Alignment horizontal)
{
    // A box of negative width is measured as zero.
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(box.width(), 0.0));
    // Saving the state keeps the caller's font and pen unchanged.
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

} // namespace corvella
