#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"

namespace corvella {

// One arranged window as the rest of the program sees it; identified by `id`.
// Both rectangles are top-left-origin global coordinates.
struct SlotSnapshot {
    std::uint32_t id = 0;
    int slotNumber = 0; // from 1, in slot order
    std::int32_t pid = 0;
    std::string bundleID;
    std::string appName;
    std::string title; // empty when the window has none
    Rect plannedCell;
    Rect actualFrame;
    bool isFocused = false;

    // The title without surrounding white space, or the application's name
    // when nothing is left of it.
    std::string displayTitle() const;

    // All fields equal; texts by canonical equivalence, rectangles exactly.
    friend bool operator==(const SlotSnapshot& a, const SlotSnapshot& b);
};

} // namespace corvella
