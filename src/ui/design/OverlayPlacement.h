#pragma once

#include <QRect>
#include <QSize>

#include <vector>

#include "core/Geometry.h"
#include "platform/Screens.h"
#include "ui/design/QtGeometry.h"

namespace corvella {

// Where the overlay panels go. Platform frames are in pixels of the X root
// space while the panels' sizes and offsets are in points, so on a screen of
// device-pixel ratio r every point counts r platform pixels. Whole numbers
// are rounded in the platform's bottom-left-origin coordinates, halves away
// from zero.
namespace OverlayPlacement {

inline constexpr QSize hudSize{268, 52};
inline constexpr QSize badgeSize{68, 68};

// The toast, centred horizontally on the visible frame with its bottom edge
// 38 points above the visible frame's bottom, in bottom-left-origin screen
// coordinates.
Rect hudFrame(const Rect& visibleFrame, double devicePixelRatio);

// A badge centred on a window whose frame is in top-left-origin global
// coordinates, in bottom-left-origin screen coordinates.
Rect badgeFrame(const Rect& actualFrame, const Rect& primaryFrame, double devicePixelRatio);

// The Qt geometry of the toast and of a badge on `screen`.
QRect hudGeometry(const Rect& visibleFrame, const Rect& primaryFrame, const ScreenPlacement& screen);
QRect badgeGeometry(const Rect& actualFrame, const Rect& primaryFrame, const ScreenPlacement& screen);

// The screen holding `point` (bottom-left-origin screen coordinates), else the
// first screen, as Qt shows it (the Qt screen named after its connector,
// else Qt's primary screen). With no platform screen, `fallbackFrame` stands in for it.
// Reads Qt's screens.
ScreenPlacement screenAt(Point point, const std::vector<Screen>& screens, const Rect& fallbackFrame);

} // namespace OverlayPlacement

} // namespace corvella
