#include "ui/design/ContinuousCorners.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvella::ContinuousCorners {

namespace {

struct Cubic {
    QPointF control1;
    QPointF control2;
    QPointF end;
};

// One corner in its own frame: the corner point at the origin, the edge the
// outline arrives on along +u and the edge it leaves on along +v, the shape
// in the quadrant u, v ≥ 0. The outline runs from (reach, 0) to (0, reach).
struct CornerShape {
    double reach = 0;
    std::vector<Cubic> curves;
};

QPointF mirrored(QPointF point) { return {point.y(), point.x()}; }

// A circular arc of the circle around `centre` from `fromAngle` to `toAngle`
// (radians, measured in the corner's frame) as one cubic; for the quarter
// turns used here the error stays below three ten-thousandths of the radius.
Cubic arcAsCubic(QPointF centre, double radius, double fromAngle, double toAngle)
{
    const double handle = 4.0 / 3.0 * std::tan((toAngle - fromAngle) / 4) * radius;
    const QPointF start = centre + radius * QPointF(std::cos(fromAngle), std::sin(fromAngle));
    const QPointF end = centre + radius * QPointF(std::cos(toAngle), std::sin(toAngle));
    const QPointF startTangent(-std::sin(fromAngle), std::cos(fromAngle));
    const QPointF endTangent(-std::sin(toAngle), std::cos(toAngle));
    return {start + handle * startTangent, end - handle * endTangent, end};
}

// `smoothing` in [0, 1]: the share of the quarter circle replaced by the two
// easing curves, which also stretches the corner's reach to (1 + smoothing)
// times the radius.
CornerShape cornerShape(double radius, double smoothing)
{
    const QPointF centre(radius, radius);
    // The arc keeps the middle of the quarter turn, from angle −π/2 − φ to
    // −π + φ around the centre.
    const double phi = std::numbers::pi / 4 * smoothing;
    const double arcFrom = -std::numbers::pi / 2 - phi;
    const double arcTo = -std::numbers::pi + phi;
    if (phi < 1e-9) {
        return {radius, {arcAsCubic(centre, radius, arcFrom, arcTo)}};
    }
    const QPointF arcStart = centre + radius * QPointF(std::cos(arcFrom), std::sin(arcFrom));
    // The easing curve's second handle is where the arc's tangent meets the
    // edge, so the curve joins the arc without a kink. Its first handle lies
    // on the edge too, which makes the curvature zero where it leaves the
    // edge; its distance is chosen so the curvature is 1 / radius where it
    // joins the arc.
    const double tangentRun = radius * (1 - std::cos(phi)) / std::sin(phi);
    const QPointF tangentMeetsEdge = arcStart + tangentRun * QPointF(std::cos(phi), -std::sin(phi));
    const double handleOffset = 1.5 * tangentRun * tangentRun / (radius * std::sin(phi));
    const QPointF edgeHandle = tangentMeetsEdge + QPointF(handleOffset, 0);

    const Cubic easeIn{edgeHandle, tangentMeetsEdge, arcStart};
    const Cubic arc = arcAsCubic(centre, radius, arcFrom, arcTo);
    const Cubic easeOut{mirrored(tangentMeetsEdge), mirrored(edgeHandle), QPointF(0, (1 + smoothing) * radius)};
    return {(1 + smoothing) * radius, {easeIn, arc, easeOut}};
}

// Places a corner of `shape` at `corner`, with the arriving edge along `u`
// and the leaving edge along `v` (unit vectors pointing into the rectangle).
void appendCorner(QPainterPath& path, const CornerShape& shape, QPointF corner, QPointF u, QPointF v)
{
    const auto place = [&](QPointF local) { return corner + local.x() * u + local.y() * v; };
    path.lineTo(place(QPointF(shape.reach, 0)));
    for (const Cubic& curve : shape.curves) {
        path.cubicTo(place(curve.control1), place(curve.control2), place(curve.end));
    }
}

} // namespace

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    const QRectF frame = rect.normalized();
    const double halfShortSide = std::min(frame.width(), frame.height()) / 2;
    if (!(radius > 0) || !(halfShortSide > 0)) {
        path.addRect(frame);
        return path;
    }
    constexpr double fullSmoothing = edgeReach - 1;
    const double usedRadius = std::min(radius, halfShortSide);
    const double smoothing = std::clamp(halfShortSide / usedRadius - 1, 0.0, fullSmoothing);
    const CornerShape shape = cornerShape(usedRadius, smoothing);

    // Clockwise on screen from the top edge's middle.
    path.moveTo(frame.center().x(), frame.top());
    appendCorner(path, shape, frame.topRight(), {-1, 0}, {0, 1});
    appendCorner(path, shape, frame.bottomRight(), {0, -1}, {-1, 0});
    appendCorner(path, shape, frame.bottomLeft(), {1, 0}, {0, -1});
    appendCorner(path, shape, frame.topLeft(), {0, 1}, {1, 0});
    path.closeSubpath();
    return path;
}

void strokeInside(QPainter& painter, const QRectF& frame, double radius, const QColor& color, double lineWidth)
{
    const double inset = lineWidth / 2;
    painter.strokePath(roundedRect(frame.adjusted(inset, inset, -inset, -inset), radius - inset),
                       QPen(color, lineWidth));
}

void fillOutlined(QPainter& painter, const QRectF& frame, double radius, const QColor& fill, const QColor& outline,
                  double lineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(frame, radius), fill);
    strokeInside(painter, frame, radius, outline, lineWidth);
    painter.restore();
}

} // namespace corvella::ContinuousCorners
