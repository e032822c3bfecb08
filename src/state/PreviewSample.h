#pragma once

#include <array>
#include <string_view>

#include "core/DisplaySelection.h"

// The fixed desk that CorvellaStore::previewSample shows: a studio display
// with a built-in screen to its left, and six windows of well-known apps.

namespace corvella::PreviewSample {

// One sample window; row i fills slot i + 1.
struct WindowRow {
    std::string_view bundleID;
    std::string_view appName;
    std::string_view title;
};

// Two rows belong to one app, so the sample shows two windows of it.
const std::array<WindowRow, 6>& windowRows();

// The primary, external 2560 × 1440 display below a 25-point menu bar.
DisplayInfo studioDisplay();

// A 1512 × 982 built-in screen left of the studio display, top edges level.
DisplayInfo builtInDisplay();

} // namespace corvella::PreviewSample
