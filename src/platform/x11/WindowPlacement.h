#pragma once

#include "core/Geometry.h"
#include "platform/x11/WindowFacts.h"
#include "platform/x11/XcbConnection.h"

// Moving and resizing another application's window through the window manager
// (_NET_MOVERESIZE_WINDOW), with frames in root coordinates.

namespace corvella::x11 {

// Asks for the outer frame's top-left corner to go to a point, or for the
// outer frame to take a size (the top-left corner stays). A maximised window
// is restored first. When the window manager is expected to change the
// window's geometry, waits for it until the deadline; the request counts as
// delivered either way.
void moveFrame(XcbConnection& connection, const WindowFacts& facts, Point topLeft, Deadline deadline);
void resizeFrame(XcbConnection& connection, const WindowFacts& facts, Size size, Deadline deadline);

} // namespace corvella::x11
