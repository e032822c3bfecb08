#pragma once

#include <QImage>

#include <string>

#include "core/Grid.h"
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
// glance there: the miniature fills the slot, its cells on whole pixels; the
// status dot, or the warning badge of a blocked grid, sits at the top-right
// corner; the count, when shown, is a pill at the bottom-right corner with
// the number of occupied slots ("Z" while zoomed; the cells show the
// capacity), its digits at least a third of the slot high. A transparent
// ring parts each badge from the cells. An empty image of the slot's size
// when it cannot be made at that scale.
QImage renderForSlot(const Config& config, int side);

// The tool tip for the store's current state.
std::string tooltip(const CorvellaStore& store);

} // namespace MenuBarRenderer

} // namespace corvella
