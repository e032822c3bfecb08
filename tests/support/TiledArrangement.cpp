/*
 * Checks a finished tiling against the cells it was meant to fill and words the first mismatch it
 * finds. arrangementMismatch pairs each cell with the window whose centre is nearest, checks the
 * sizes, and then compares positions with the origins Grid computes from the sizes the windows
 * really have. From the pairing onwards the lists are indexed by cell, not by window.
 */
#include "TiledArrangement.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <sstream>

namespace corvella::x11::testing {

namespace {

constexpr double slack = 1;

std::string describe(const Rect& rect)
{
    std::ostringstream text;
    text << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return text.str();
}

double centreDistance(const Rect& a, const Rect& b) { return std::hypot(a.midX() - b.midX(), a.midY() - b.midY()); }

// For each cell, the index of the window nearest it; none when two cells share
// their nearest window.
std::optional<std::vector<std::size_t>> windowPerCell(const std::vector<PlacedWindow>& windows,
                                                      const std::vector<Rect>& cells)
{
    std::vector<std::size_t> chosen;
    std::vector<bool> taken(windows.size(), false);
    for (const Rect& cell : cells) {
        // The caller must pass at least one window: with none, nearest stays 0 and taken[0] does
        // not exist.
        std::size_t nearest = 0;
        double nearestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t index = 0; index < windows.size(); ++index) {
            const double distance = centreDistance(windows[index].frame, cell);
            // Strictly less, so of two windows equally near the earlier one is chosen.
            if (distance < nearestDistance) {
                nearest = index;
                nearestDistance = distance;
            }
        }
        if (taken[nearest]) {
            return std::nullopt;
        }
        taken[nearest] = true;
        chosen.push_back(nearest);
    }
    return chosen;
}

// A length that a window with this increment reaches when it asks for `wanted`.
bool fitsWithinOneIncrement(double actual, double wanted, double increment)
{
    // Wanted 500 with an increment of 10 accepts lengths above 489 and up to 501, slack included.
    return actual <= wanted + slack && actual > wanted - increment - slack;
}

} // namespace

PlacedWindow placedWindow(X11Probe& probe, xcb_window_t window)
{
    return PlacedWindow{window, probe.frame(window), probe.sizeIncrements(window)};
}

std::string arrangementMismatch(const std::vector<PlacedWindow>& windows, const std::vector<Rect>& cells,
                                const Rect& usableFrame, double gap, LayoutPreset preset)
{
    // Equal counts matter for the pairing: when no two cells share a window, every window then has
    // a cell. Empty input is a mismatch too, not a trivial match.
    if (windows.size() != cells.size() || cells.empty()) {
        return std::to_string(windows.size()) + " windows for " + std::to_string(cells.size()) + " cells";
    }
    const auto chosen = windowPerCell(windows, cells);
    if (!chosen) {
        return "two cells are nearest the same window";
    }
    std::vector<Size> keptSizes;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const PlacedWindow& window = windows[(*chosen)[cell]];
        if (!fitsWithinOneIncrement(window.frame.width, cells[cell].width, window.increments.width) ||
            !fitsWithinOneIncrement(window.frame.height, cells[cell].height, window.increments.height)) {
            return "window " + std::to_string(window.window) + " at " + describe(window.frame) +
                   " does not fill cell " + describe(cells[cell]);
        }
        keptSizes.push_back(window.frame.size());
    }
    // Takes the kept sizes of all cells at once, in cell order, so the positions wait for a second
    // loop.
    const auto origins = Grid::repackOrigins(cells, keptSizes, usableFrame, gap, preset);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const PlacedWindow& window = windows[(*chosen)[cell]];
        if (std::fabs(window.frame.x - origins[cell].x) > slack ||
            std::fabs(window.frame.y - origins[cell].y) > slack) {
            std::ostringstream text;
            text << "window " << window.window << " at " << describe(window.frame) << " should start at ("
                 << origins[cell].x << ", " << origins[cell].y << ") in cell " << describe(cells[cell]);
            return text.str();
        }
    }
    return {};
}

} // namespace corvella::x11::testing
