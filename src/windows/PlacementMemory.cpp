/*
 * Keeps one record per window id, replaced by each remember, and answers whether a window can stay
 * where it is.
 */
#include "windows/PlacementMemory.h"

#include <algorithm>

namespace corvella {

bool PlacementMemory::leftInPlace(const TerminalWindow& window, const Rect& cell) const
{
    const auto found = placements_.find(window.window.id);
    // The cell must match exactly, while the frame may differ by the tolerance; an unknown window
    // is never in place.
    return found != placements_.end() && found->second.cell == cell &&
           window.isAlreadyIn(found->second.frame, TerminalWindow::placementTolerance);
}

void PlacementMemory::remember(std::uint32_t windowID, const Rect& cell, const Rect& frame)
{
    placements_.insert_or_assign(windowID, Placement{cell, frame});
}

void PlacementMemory::forget(std::uint32_t windowID) { placements_.erase(windowID); }

void PlacementMemory::keepOnly(const std::vector<VisibleWindow>& visible)
{
    std::erase_if(placements_, [&](const auto& entry) {
        // An empty visible list clears the whole memory.
        return std::none_of(visible.begin(), visible.end(),
                            [&](const VisibleWindow& window) { return window.id == entry.first; });
    });
}

} // namespace corvella
