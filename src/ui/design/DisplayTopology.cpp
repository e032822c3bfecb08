/*
 * Turns display frames in bottom-left screen coordinates into tile rectangles in a top-left
 * canvas, and supplies the size text and the active test that go with them. The tile layout first
 * takes the union of the frames, then one scale for both directions, then offsets that centre the
 * result. Nothing is kept between calls.
 */
#include "ui/design/DisplayTopology.h"

#include <algorithm>

#include "core/WholeNumber.h"

namespace corvella {

namespace {

// The union of all frames, unless it has no area (or there are no displays):
// then a 2560 × 1440 desk.
Rect scaledBounds(const std::vector<DisplayInfo>& displays)
{
    constexpr Rect fallback{0, 0, 2560, 1440};
    if (displays.empty()) {
        return fallback;
    }
    // Starting from the first frame rather than from zero keeps the origin out of the union when
    // no display touches it.
    const Rect& first = displays.front().frame;
    double minX = first.minX();
    double minY = first.minY();
    double maxX = first.maxX();
    double maxY = first.maxY();
    for (const DisplayInfo& display : displays) {
        minX = std::min(minX, display.frame.minX());
        minY = std::min(minY, display.frame.minY());
        maxX = std::max(maxX, display.frame.maxX());
        maxY = std::max(maxY, display.frame.maxY());
    }
    // Written as a negated comparison so that a NaN extent also takes the fallback. The caller
    // divides by both extents, so neither may be zero.
    if (!(maxX - minX > 0) || !(maxY - minY > 0)) {
        return fallback;
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

} // namespace

QString DisplayTopology::sizeText(const Rect& frame)
{
    return QString::number(truncatedWholeNumber(frame.width)) + QStringLiteral("×") +
        QString::number(truncatedWholeNumber(frame.height));
}

bool DisplayTopology::isActive(const DisplayInfo& display, const std::optional<DisplayInfo>& activeDisplay)
{
    return activeDisplay && activeDisplay->stableKey() == display.stableKey();
}

std::vector<QRectF> DisplayTopology::tileFrames(const std::vector<DisplayInfo>& displays, QSizeF canvasSize,
                                                const CanvasMetrics& metrics)
{
    const Rect bounds = scaledBounds(displays);
    // The floor of 1 keeps the scale positive on a canvas smaller than its margins.
    const double widthScale = std::max(canvasSize.width() - 2 * metrics.margin, 1.0) / bounds.width;
    const double heightScale = std::max(canvasSize.height() - 2 * metrics.margin, 1.0) / bounds.height;
    // The width's ratio when the two are equal or not comparable.
    const double scale = heightScale < widthScale ? heightScale : widthScale;
    // With dashboardCanvas on a 268 × 200 canvas, one 2560 × 1440 display gets scale 0.1 (the
    // height would allow about 0.13) and offsets 6 and 28. Its tile is then 254 × 142 at (7, 29).
    const double offsetX = (canvasSize.width() - bounds.width * scale) / 2;
    const double offsetY = (canvasSize.height() - bounds.height * scale) / 2;

    std::vector<QRectF> tiles;
    tiles.reserve(displays.size());
    for (const DisplayInfo& display : displays) {
        const Rect& frame = display.frame;
        const double x = offsetX + scale * (frame.minX() - bounds.minX()) + metrics.tileInset;
        // Screen coordinates grow upwards, the canvas's downwards.
        const double y = offsetY + scale * (bounds.maxY() - frame.maxY()) + metrics.tileInset;
        // The minimum changes only the size, not x or y, so an enlarged tile grows right and down
        // and may overlap its neighbour.
        const double width = std::max((frame.maxX() - frame.minX()) * scale - 2 * metrics.tileInset,
                                      metrics.minimumTileSize.width());
        const double height = std::max((frame.maxY() - frame.minY()) * scale - 2 * metrics.tileInset,
                                       metrics.minimumTileSize.height());
        tiles.emplace_back(x, y, width, height);
    }
    return tiles;
}

} // namespace corvella
