#pragma once

#include "core/Geometry.h"
#include "platform/x11/ExpectedGeometry.h"
#include "platform/x11/WindowFacts.h"
#include "platform/x11/XcbConnection.h"

// Moving and resizing another application's window through the window manager
// (_NET_MOVERESIZE_WINDOW), with frames in root coordinates.

namespace corvella::x11 {

// The outer frame to believe for the window: where the requests already sent
// for it lead, until the server shows otherwise.
Rect believedFrame(ExpectedGeometry& expected, const WindowFacts& facts);

// Asks for the outer frame's top-left corner to go to a point, or for the
// outer frame to take a size (the top-left corner stays). The request goes out
// at once and the call returns without waiting for the window manager; the
// frame it leads to (the window's size hints applied) is what reads give
// until the server shows otherwise. A request that would change nothing of
// the believed frame is not sent. A maximised window is restored first, which
// waits for the window manager until the deadline.
void moveFrame(XcbConnection& connection, ExpectedGeometry& expected, const WindowFacts& facts, Point topLeft,
               Deadline deadline);
void resizeFrame(XcbConnection& connection, ExpectedGeometry& expected, const WindowFacts& facts, Size size,
                 Deadline deadline);

} // namespace corvella::x11
