#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace corvella {

namespace ElidedLine {

// One line of `text` in `box`, vertically centred, cut off with an ellipsis
// when it is wider than the box.
void draw(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QRectF& box,
          Qt::Alignment horizontal = Qt::AlignLeft);

} // namespace ElidedLine

} // namespace corvella
