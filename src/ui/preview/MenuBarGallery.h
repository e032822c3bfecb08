#pragma once

#include <QImage>
#include <QString>

#include <span>
#include <vector>

#include "ui/design/MenuBarRenderer.h"

namespace corvella {

// One strip of the gallery: a caption over a mock tray bar that carries the
// status image, drawn for `config`, left of a clock.
struct GalleryStrip {
    QString label;
    MenuBarRenderer::Config config;
};

// The picture of status images in their place on dark and light bars, at 2
// pixels per point. Main thread only.
namespace MenuBarGallery {

// The seven sample strips: live grids full, partly filled, main and stack,
// zoomed and blocked, the status dot, and one full grid on a light bar.
const std::vector<GalleryStrip>& sampleStrips();

// The gallery image of a canvas 520 points wide and 58 per strip plus 24
// high, at 2 pixels per point (1040 pixels wide) with a device-pixel ratio
// of 1. Null when it cannot be allocated.
QImage draw(std::span<const GalleryStrip> strips);

} // namespace MenuBarGallery

} // namespace corvella
