#pragma once

#include "core/DisplayLayoutConfig.h"

namespace corvella {

// Lengths the user sets in points (the gap, the outer margin) as pixels of a
// display whose device-pixel ratio is known: 8 points are 8 pixels at 1,
// 12 at 1.5 and 16 at 2. Window and screen frames are pixels already, so the
// grid's cells keep whole-pixel edges only when these lengths are whole
// pixels too.
namespace DevicePixels {

// points × ratio, rounded to the nearest whole pixel with halves away from
// zero (7.5 gives 8). A ratio that is not a positive finite number counts as
// 1. Lengths below zero, and NaN, give 0, which is what the grid makes of
// them; an infinite length stays infinite for the grid to cut down.
double fromPoints(double points, double devicePixelRatio);

// The configuration with its gap and outer margin in pixels; a linked margin
// stays linked, so it follows the converted gap. Preset and ratio unchanged.
DisplayLayoutConfig layoutConfig(const DisplayLayoutConfig& inPoints, double devicePixelRatio);

} // namespace DevicePixels

} // namespace corvella
