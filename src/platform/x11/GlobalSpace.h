#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <xcb/randr.h>

#include "core/Geometry.h"

// The global coordinate space: the X root space shifted so that the primary
// monitor's top-left corner is (0, 0). Window frames are top-left-origin in it,
// screen frames bottom-left-origin with y upwards.

namespace corvella::x11 {

struct Monitor {
    std::string name;
    Rect root;  // in root coordinates
    bool primary = false;
    std::vector<xcb_randr_output_t> outputs;

    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The primary monitor: the one marked primary, else the one at the root
// origin, else the first. 0 for an empty list.
std::size_t primaryMonitorIndex(std::span<const Monitor> monitors);

class GlobalSpace {
public:
    // Without monitors the root space is the global space.
    explicit GlobalSpace(std::span<const Monitor> monitors);

    Rect windowFrameFromRoot(Rect root) const;
    Point rootFromGlobal(Point global) const;
    Rect screenFrameFromRoot(Rect root) const;

private:
    Rect primary_;
};

} // namespace corvella::x11
