#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <string_view>

#include "ui/design/TextStyle.h"

class QPainter;
class QPaintDevice;

namespace corvella {

// What the painted rows and canvases of the dashboard draw with: measured
// texts and symbols, one line of text in a box, and filled circles.
namespace DashboardPainting {

double textWidth(const QString& text, const TextStyle& style, const QPaintDevice& device);
double lineHeight(const TextStyle& style, const QPaintDevice& device);
// The advance of a system symbol at `points`; 0 for a name without a glyph.
double symbolWidth(std::string_view symbol, double points, const QPaintDevice& device);

// One line of `text` in `style` in `box` (see ElidedLine).
void drawLine(QPainter& painter, const QString& text, const TextStyle& style, const QColor& color, const QRectF& box,
              Qt::Alignment horizontal = Qt::AlignLeft);

// A filled circle of `diameter` about `centre`.
void fillCircle(QPainter& painter, QPointF centre, double diameter, const QColor& color);

} // namespace DashboardPainting

} // namespace corvella
