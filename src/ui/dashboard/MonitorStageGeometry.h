#pragma once

#include <QRectF>
#include <QSizeF>

#include "core/Geometry.h"

namespace corvella {

// Where the monitor stage draws the display and its cells.
namespace MonitorStageGeometry {

// Stands in for a usable frame without positive width and height.
inline constexpr Rect fallbackFrame{0, 0, 2560, 1415};

// The least width and height of a mapped cell before its inset.
inline constexpr double minimumMappedSide = 8;

// The usable frame, or the fallback when it has no area.
Rect sourceFrame(const Rect& usableFrame);

// The stage panel in a canvas of `canvasSize`: the largest rectangle of the
// frame's aspect (held between 0.55 and 2.4, a ratio that is not a number
// taken as 2.4) that fits, centred.
QRectF stageRect(const Rect& frame, QSizeF canvasSize);

// How far each mapped cell is inset on every side: a fifth or so of the gap,
// between 1.5 and 3, and 0.5 without a gap.
double tileInset(double gapSize);

// `rect`, which lies in `frame`, mapped into a stage of `stageSize` whose
// edges keep 5 points free; each side at least 8 before the inset. The
// result is in the stage's coordinates and is not rounded.
QRectF mapRect(const Rect& rect, const Rect& frame, QSizeF stageSize, double gapSize);

} // namespace MonitorStageGeometry

} // namespace corvella
