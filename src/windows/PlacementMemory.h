#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"
#include "windows/TerminalWindow.h"
#include "windows/VisibleWindow.h"

namespace corvella {

// Where the worker's tile passes last left each window: the cell the window
// was given and the frame it ended with (its repacked origin, the size its
// application granted). A window that keeps a size of its own, such as a
// terminal that grows in whole characters, never fills its cell: compared
// with the cell alone it would be moved back to the cell's origin and
// repacked again, a visible jump, on every pass.
//
// Used by one pass at a time (the worker's jobs run one after the other).
class PlacementMemory {
public:
    // The last pass gave the window this same cell and the window still
    // stands where that pass left it, within the placement tolerance.
    bool leftInPlace(const TerminalWindow& window, const Rect& cell) const;

    void remember(std::uint32_t windowID, const Rect& cell, const Rect& frame);
    void forget(std::uint32_t windowID);
    // Forgets every window that is not among `visible`.
    void keepOnly(const std::vector<VisibleWindow>& visible);

private:
    struct Placement {
        Rect cell;
        Rect frame;
    };

    std::unordered_map<std::uint32_t, Placement> placements_;
};

} // namespace corvella
