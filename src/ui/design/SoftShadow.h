#pragma once

#include <QColor>
#include <QPointF>

class QGraphicsDropShadowEffect;
class QPainter;
class QPainterPath;
class QWidget;

namespace corvella {

// Shadows as the views describe them: a colour, a blur radius and an offset.
// The radius is taken as the standard deviation of the Gaussian blur.
namespace SoftShadow {

// Paints the shadow of `shape` (in the painter's coordinates) under whatever
// is drawn next. Only what falls inside the painted device shows.
void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset);

// Gives `widget` a shadow that falls outside its own rectangle, onto its
// parent; removes it when the colour is fully transparent.
void apply(QWidget& widget, const QColor& color, double radius, QPointF offset);

} // namespace SoftShadow

} // namespace corvella
