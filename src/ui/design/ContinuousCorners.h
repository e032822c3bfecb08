#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace corvella {

// Rounded rectangles in the continuous corner style: each corner leaves its
// straight edges earlier than a circular arc of the same radius would, bends
// in with curvature rising from zero, follows the radius's circle around the
// diagonal and leaves it the same way. The outline has no jump in curvature
// where a corner meets an edge, which a plain circular arc has.
namespace ContinuousCorners {

// How far along each edge a corner of `radius` reaches, as a multiple of the
// radius, when the rectangle is large enough.
inline constexpr double edgeReach = 1.6;

// The closed outline of `rect` with corners of `radius`. Where the edges are
// too short for the full corner, the smoothing shrinks first and then the
// radius, down to half the shorter side (a capsule of plain half circles).
// A radius of zero or less gives the plain rectangle.
QPainterPath roundedRect(const QRectF& rect, double radius);

// Strokes the rounded outline of `frame` just inside it: a widget cannot
// draw the outer half of a line centred on its own edge.
void strokeInside(QPainter& painter, const QRectF& frame, double radius, const QColor& color, double lineWidth);

// Fills the rounded `frame`, then outlines it just inside its edge, both
// antialiased.
void fillOutlined(QPainter& painter, const QRectF& frame, double radius, const QColor& fill, const QColor& outline,
                  double lineWidth);

} // namespace ContinuousCorners

} // namespace corvella
