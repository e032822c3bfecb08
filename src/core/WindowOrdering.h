#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// One window as the ordering sees it. The focus flag is carried for the
// caller; the ordering does not consult it.
struct WindowDescriptor {
    std::uint32_t id = 0;
    Rect frame;  // top-left-origin global coordinates
    bool isFocused = false;

    friend bool operator==(const WindowDescriptor&, const WindowDescriptor&) = default;
};

// Puts the windows of a pass in slot order: windows centred on the target
// display first, then the remembered ones in their remembered slot order, then
// newcomers in reading order (rows top to bottom, left to right in a row).
class WindowOrdering {
public:
    static std::vector<WindowDescriptor> sort(const std::vector<WindowDescriptor>& windows,
                                              const Rect& targetDisplayFrame,
                                              const std::vector<std::uint32_t>& previousOrder,
                                              double rowBandTolerance = 48);

private:
    // Window number -> reading-order rank (0, 1, 2, ...). Windows whose tops
    // lie within the tolerance below a band's first window read as one row.
    static std::unordered_map<std::uint32_t, std::size_t>
    spatialReadingOrderRank(const std::vector<WindowDescriptor>& windows, double rowBandTolerance);
};

} // namespace corvella
