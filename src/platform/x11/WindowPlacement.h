#pragma once

#include "core/Geometry.h"
#include "platform/x11/ElementLookup.h"
#include "platform/x11/ExpectedGeometry.h"
#include "platform/x11/WindowFacts.h"

// Moving and resizing another application's window through the window manager
// (_NET_MOVERESIZE_WINDOW), with frames in root coordinates.

namespace corvella::x11 {

// The outer frame to believe for the window: where the requests already sent
// for it lead, until the server shows otherwise.
Rect believedFrame(ExpectedGeometry& expected, const WindowFacts& facts);
// The same within an element call, where the requests its batch holds count too.
Rect believedFrame(ElementCall& call, const WindowFacts& facts);

// Asks for the outer frame's top-left corner to go to a point, or for the
// outer frame to take a size (the top-left corner stays). The request waits
// with the call's batch and the call returns without waiting for the window
// manager; the frame it leads to (the window's size hints applied) is what
// reads give until the server shows otherwise. A request that would change
// nothing of the believed frame is not made. A maximised window is restored
// first, which waits for the window manager until the call's deadline.
void moveFrame(ElementCall& call, const WindowFacts& facts, Point topLeft);
void resizeFrame(ElementCall& call, const WindowFacts& facts, Size size);

} // namespace corvella::x11
