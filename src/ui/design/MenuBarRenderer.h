#pragma once

#include <QImage>

#include <string>

#include "core/LayoutPreset.h"
#include "state/StatusItem.h"
#include "state/StoreTypes.h"

namespace corvella {

class CorvellaStore;

// The status-item picture and tool tip. Pure apart from the drawing; keeps
// nothing between calls. Main thread only.
namespace MenuBarRenderer {

// What the image pictures, and for which tray: its darkness and pixel scale.
struct Config : StatusImageContent {
    bool isDarkBar = true;
    double scale = 2; // pixels per point

    // What the status item was asked to picture, drawn for its tray.
    static Config from(const StatusImageContent& content, bool isDarkBar, double scale);
};

// The status image: 22 points high and at least 26 wide, at `scale` pixels
// per point (its device-pixel ratio is `scale`, so its device-independent size
// is in points). When it cannot be made at that scale (not a positive
// number, or too large to allocate), an empty image of the same size in
// points, at one pixel per point.
QImage render(const Config& config);

// The status image for a square tray slot of `side` points (16 to 32 in
// practice), at `config.scale` pixels per point, so that it reads at a
// glance there. It is laid out in the slot's whole pixels, so a slot of so
// many pixels looks the same at every scale: the miniature is a grid of
// square cells (every preset in the box of the three-by-two one) as wide as
// the slot; the status dot, or the warning badge of a blocked grid, sits on
// its top-right corner, parted from the cells by a transparent ring. The
// count's text ("4/6", "Z" while zoomed), when shown, fills a line under
// the grid at the slot's bottom, its digits about a third of the slot high;
// a slot under 22 pixels leaves it to the tool tip. An empty image of the
// slot's size when it cannot be made at that scale.
QImage renderForSlot(const Config& config, int side);

// The slot rendition for a tray whose colour cannot be read: the dark-bar
// rendition (whatever `config.isDarkBar` says) on a dark backing that
// follows its shapes a pixel or so wider, so that it reads on dark and light
// trays alike.
QImage renderForSlotOnAnyBar(const Config& config, int side);

// The tool tip for the store's current state.
std::string tooltip(const CorvellaStore& store);

} // namespace MenuBarRenderer

} // namespace corvella
