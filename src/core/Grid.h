#pragma once

#include <optional>
#include <vector>

#include "core/Geometry.h"
#include "core/LayoutPreset.h"

namespace corvella {

// Cell geometry of the presets. All rectangles of one call share one
// coordinate space with y growing downwards, so "top" is the minimum y.
namespace Grid {

// The largest number of windows any preset places.
inline constexpr int capacity = 6;

// The layout defaults: what a fresh install lays out with, and what every
// layout value starts at before the settings are read.
inline constexpr LayoutPreset defaultPreset = LayoutPreset::adaptiveGrid;
inline constexpr double defaultGap = 8;
// The default margin is linked to the gap, so it measures what the gap does.
inline constexpr bool defaultOuterMarginLinked = true;
inline constexpr double defaultOuterMargin = defaultGap;
// The main pane's share of the width in main and stack.
inline constexpr double defaultMainRatio = 0.55;

// The range the grid keeps the main ratio in.
inline constexpr double minimumMainRatio = 0.4;
inline constexpr double maximumMainRatio = 0.75;

// The ratio held in [minimumMainRatio, maximumMainRatio]. Written as two
// comparisons so that NaN gives the maximum.
constexpr double clampedMainRatio(double ratio)
{
    const double atMost = ratio < maximumMainRatio ? ratio : maximumMainRatio;
    return atMost > minimumMainRatio ? atMost : minimumMainRatio;
}

// The cells for `count` windows inside `frame`, slot 1 first. Without an outer
// margin the gap serves as the margin. Empty when count is not positive or the
// frame has no positive size.
std::vector<Rect> cells(Rect frame,
                        int count,
                        double gap = defaultGap,
                        std::optional<double> outerMargin = std::nullopt,
                        LayoutPreset preset = defaultPreset,
                        double mainRatio = defaultMainRatio);

// The frame of a zoomed window: `frame` inset by the margin (cut to a third of
// the frame's size), not snapped to whole points. The zero rectangle for a
// frame without positive size.
Rect zoomedFrame(Rect frame, double gap = defaultGap, std::optional<double> outerMargin = std::nullopt);

// Where each window goes after placement when some windows kept another size
// than their cell's: the arrangement is re-centred in `frame`. One origin per
// cell; the cells' own origins when the lists differ in length or a window
// overshoots its cell by too much to repack.
std::vector<Point> repackOrigins(const std::vector<Rect>& cells,
                                 const std::vector<Size>& actualSizes,
                                 Rect frame,
                                 double gap = defaultGap,
                                 LayoutPreset preset = defaultPreset);

} // namespace Grid

} // namespace corvella
