/*
 * Scales display coordinates down to a centred panel and insets each cell within it. The divisions
 * rely on a frame with positive sides, which sourceFrame provides when it is applied first.
 */
#include "ui/dashboard/MonitorStageGeometry.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

constexpr double minimumAspect = 0.55;
constexpr double maximumAspect = 2.4;
constexpr double stageEdge = 5;

} // namespace

Rect MonitorStageGeometry::sourceFrame(const Rect& usableFrame)
{
    return usableFrame.width > 0 && usableFrame.height > 0 ? usableFrame : fallbackFrame;
}

QRectF MonitorStageGeometry::stageRect(const Rect& frame, QSizeF canvasSize)
{
    const double width = std::max(canvasSize.width(), 1.0);
    const double height = std::max(canvasSize.height(), 1.0);
    double aspect = frame.width / frame.height;
    // Clamping would let a NaN through, so it is caught first.
    aspect = std::isnan(aspect) ? maximumAspect : std::clamp(aspect, minimumAspect, maximumAspect);
    // A 400 by 200 canvas with aspect 1.6 gives a stage of 320 by 200, starting at x 40.
    const double stageWidth = std::min(height * aspect, width);
    const double stageHeight = stageWidth / aspect;
    return {(width - stageWidth) / 2, (height - stageHeight) / 2, stageWidth, stageHeight};
}

double MonitorStageGeometry::tileInset(double gapSize)
{
    // A gap of 10 gives 2.2, a gap of 4 is raised to 1.5 and one of 20 is held to 3.
    return gapSize > 0 ? std::min(std::max(0.22 * gapSize, 1.5), 3.0) : 0.5;
}

QRectF MonitorStageGeometry::mapRect(const Rect& rect, const Rect& frame, QSizeF stageSize, double gapSize)
{
    const double innerWidth = std::max(stageSize.width() - 2 * stageEdge, 1.0);
    const double innerHeight = std::max(stageSize.height() - 2 * stageEdge, 1.0);
    const double x = (rect.minX() - frame.minX()) / frame.width * innerWidth + stageEdge;
    const double y = (rect.minY() - frame.minY()) / frame.height * innerHeight + stageEdge;
    // A cell raised to this minimum keeps its origin, so it can reach into the next one.
    const double width = std::max(innerWidth * rect.width / frame.width, minimumMappedSide);
    const double height = std::max(innerHeight * rect.height / frame.height, minimumMappedSide);
    const double inset = tileInset(gapSize);
    return {x + inset, y + inset, width - 2 * inset, height - 2 * inset};
}

} // namespace corvella
