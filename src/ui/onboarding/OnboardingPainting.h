#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace corvella {

namespace OnboardingPainting {

// Strokes the rounded outline of `frame` just inside it: a widget cannot
// draw the outer half of a line centred on its own edge.
void strokeInside(QPainter& painter, const QRectF& frame, double cornerRadius, const QColor& color, double lineWidth);

} // namespace OnboardingPainting

} // namespace corvella
