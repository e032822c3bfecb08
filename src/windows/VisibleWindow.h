#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"

namespace corvella {

// One on-screen window of a managed application, as the window list reports
// it. A plain value: it crosses to the window worker inside requests.
struct VisibleWindow {
    std::uint32_t id = 0;  // the window number
    std::int32_t pid = 0;  // the owning application's process
    std::string bundleID;  // the owner's, empty when it has none
    std::string appName;
    Rect frame;            // the list's bounds, top-left-origin global coordinates

    // All fields equal; texts by canonical equivalence, the frame exactly.
    friend bool operator==(const VisibleWindow& a, const VisibleWindow& b);
};

} // namespace corvella
