/*
 * Draws a rounded outline whose outer edge falls on the given frame.
 */
#include "ui/onboarding/OnboardingPainting.h"

#include <QPainter>

#include "ui/design/ContinuousCorners.h"

namespace corvella {

void OnboardingPainting::strokeInside(QPainter& painter, const QRectF& frame, double cornerRadius, const QColor& color,
                                      double lineWidth)
{
    // The radius shrinks with the frame: width 2 and radius 8 stroke a path of radius 7.
    const double inset = lineWidth / 2;
    painter.strokePath(
        ContinuousCorners::roundedRect(frame.adjusted(inset, inset, -inset, -inset), cornerRadius - inset),
        QPen(color, lineWidth));
}

} // namespace corvella
