#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

#include "core/DisplaySelection.h"
#include "core/Geometry.h"

namespace corvella {

// How the views present the attached displays: their size texts, which one
// is active, and the scaled map of their arrangement.
namespace DisplayTopology {

// "2560×1440": width and height, each truncated toward zero to a whole
// number (through the whole-number guard), joined by "×" without spaces.
QString sizeText(const Rect& frame);

// Whether `display` is the one the layout targets: there is an active
// display and its stable key equals the display's.
bool isActive(const DisplayInfo& display, const std::optional<DisplayInfo>& activeDisplay);

// The proportions of one topology map.
struct CanvasMetrics {
    // Kept free at least on each side of the arrangement, in the limiting
    // direction.
    double margin = 0;
    // Each tile is moved in by this much and shrunk by twice as much, which
    // leaves a gap between touching displays.
    double tileInset = 0;
    // Keeps tiny displays visible and clickable; a tile may outgrow its
    // scaled frame.
    QSizeF minimumTileSize;
};

// The dashboard's strip of displays.
inline constexpr CanvasMetrics dashboardCanvas{6, 1, {16, 12}};
// The settings window's larger map.
inline constexpr CanvasMetrics settingsCanvas{12, 2, {36, 24}};

// Where each display's tile goes on a canvas of `canvasSize`, in the
// canvas's top-left coordinates, one per display in order. The union of the
// frames (bottom-left screen coordinates) is scaled uniformly to fit inside
// the margins and centred; the display whose top edge is highest is drawn at
// the top. Without displays, or with a union of no area, the scale is that
// of a 2560 × 1440 desk.
std::vector<QRectF> tileFrames(const std::vector<DisplayInfo>& displays, QSizeF canvasSize,
                               const CanvasMetrics& metrics);

} // namespace DisplayTopology

} // namespace corvella
