#pragma once

#include <QPointF>
#include <QRectF>

#include <string>

#include "core/Geometry.h"

class QScreen;

namespace corvella {

// The target screen as the platform and Qt each place it. Qt keeps a screen's
// top-left corner in device pixels and scales only what lies inside it, so a
// position converts relative to the screen's own corner.
struct ScreenPlacement {
    Rect platformFrame; // the screen's frame, bottom-left origin (DisplayInfo::frame)
    QPointF qtTopLeft;  // QScreen::geometry().topLeft()
    double devicePixelRatio = 1;
};

namespace QtGeometry {

// Qt geometry of a rectangle in the platform's bottom-left-origin screen
// coordinates, to be shown on `screen`: its top-left form relative to
// `primaryFrame`, then its offset inside the screen and its size divided by
// the screen's device-pixel ratio.
QRectF fromPlatform(const Rect& rect, const Rect& primaryFrame, const ScreenPlacement& screen);

// The placement of a Qt screen whose platform frame is `platformFrame`.
ScreenPlacement placement(const QScreen& screen, const Rect& platformFrame);

// The Qt screen named after a platform screen's connection
// (Screen::connectorName), else Qt's primary screen; none while Qt has no
// screen at all.
const QScreen* screenNamed(const std::string& connectorName);

} // namespace QtGeometry

} // namespace corvella
