#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Geometry.h"
#include "core/Grid.h"
#include "core/LayoutPreset.h"
#include "windows/SlotSnapshot.h"
#include "windows/VisibleWindow.h"

// The values that cross between the controller and the window worker. Plain
// copies in both directions: nothing here refers to a live element.

namespace corvella {

// What tile and inspect both send: the windows and the layout to put them
// in. Inspect sends it alone; tile adds whether to raise the windows.
struct ArrangementRequest {
    std::vector<VisibleWindow> visible;  // the caller's discovery
    Rect targetDisplayFrame;             // top-left-origin global coordinates
    Rect targetUsableFrame;              // the cells are laid out in it
    LayoutPreset preset = Grid::defaultPreset;
    double gap = Grid::defaultGap;                  // in pixels, as the frames are
    double outerMargin = Grid::defaultOuterMargin;  // likewise; always a value: the caller puts the gap in place of none
    double mainRatio = Grid::defaultMainRatio;
    std::vector<std::uint32_t> previousOrder;  // remembered slot order, slot 1 first

    friend bool operator==(const ArrangementRequest&, const ArrangementRequest&) = default;
};

struct TileRequest {
    ArrangementRequest arrangement;
    bool raiseWindows = false;

    friend bool operator==(const TileRequest&, const TileRequest&) = default;
};

using InspectRequest = ArrangementRequest;

struct TileResult {
    int visibleCount = 0;  // windows in the request
    int matchedCount = 0;  // of those, bound to an element (before the capacity cut)
    std::vector<std::uint32_t> arrangedIDs;  // slot 1 first
    std::vector<SlotSnapshot> slots;         // slot 1 first
    int movedCount = 0;  // arranged windows placed successfully, those already in place included
    std::map<std::uint32_t, Rect> preTileFrames;  // each arranged window's frame before the pass
    std::vector<std::int32_t> pidsToActivate;     // raised processes, each once, in order first raised

    friend bool operator==(const TileResult&, const TileResult&) = default;
};

struct InspectResult {
    int visibleCount = 0;
    std::vector<SlotSnapshot> slots;

    friend bool operator==(const InspectResult&, const InspectResult&) = default;
};

struct RestoreResult {
    int restoredCount = 0;  // saved windows put back successfully
    int matchedCount = 0;   // saved windows found among the live ones

    friend bool operator==(const RestoreResult&, const RestoreResult&) = default;
};

struct FocusResult {
    std::uint32_t windowID = 0;
    std::int32_t pid = 0;
    bool focused = false;  // true whenever a result is returned

    friend bool operator==(const FocusResult&, const FocusResult&) = default;
};

struct ZoomResult {
    std::uint32_t windowID = 0;
    Rect savedFrame;  // the frame before the zoom, as discovery found it

    friend bool operator==(const ZoomResult&, const ZoomResult&) = default;
};

} // namespace corvella
