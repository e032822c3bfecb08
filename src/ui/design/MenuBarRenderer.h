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

// The tool tip for the store's current state.
std::string tooltip(const CorvellaStore& store);

} // namespace MenuBarRenderer

} // namespace corvella
