#pragma once

#include <vector>

#include "platform/x11/GlobalSpace.h"
#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// The root window's size now (the connection's setup data keeps the size it
// had when the connection was made).
Size readRootSize(XcbConnection& connection, Deadline deadline);

// The active RandR monitors in the server's order; the whole screen as one
// monitor when RandR cannot tell.
std::vector<Monitor> readMonitors(XcbConnection& connection, Deadline deadline);

} // namespace corvella::x11
