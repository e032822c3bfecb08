/*
 * Checks how lengths in points become whole device pixels and how a layout configuration is
 * converted with them. The first test runs single lengths through fromPoints, odd input included;
 * the second converts configurations and expects the preset and the main ratio to pass unscaled.
 */
#include "core/DevicePixels.h"

#include <limits>

#include <gtest/gtest.h>

namespace corvella {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(DevicePixels, ScalesPointsByTheRatioAndRoundsToTheNearestWholePixel)
{
    struct Row {
        double ratio;
        double points;
        double pixels;
    };
    const Row rows[] = {
        {1, 8, 8},
        {2, 8, 16},
        {1.5, 8, 12},
        {1.25, 8, 10},
        {3, 12, 36},
        {1.5, 0, 0},
        {1.25, 6, 8},      // 7.5: halves go away from zero
        {1.25, 2, 3},      // 2.5
        {1.75, 3, 5},      // 5.25
        {1.5, 9.5, 14},    // 14.25
        {1, 9.5, 10},      // a fractional setting becomes whole at 1 too
        {1.5625, 8, 13},   // Xft.dpi 150: 12.5
        {2, -4, 0},        // the grid counts lengths below zero as none
        {2, notANumber, 0},
        {2, infinity, infinity},
        {0, 8, 8},         // ratios that are no ratio count as 1
        {-2, 8, 8},
        {notANumber, 8, 8},
        {infinity, 8, 8},
    };
    // The ratios 1.25, 1.5 and 1.5625 are exact in binary, so 6 × 1.25 is exactly 7.5 and the
    // halves test the rounding, not a floating-point error.
    for (const Row& row : rows) {
        EXPECT_EQ(DevicePixels::fromPoints(row.points, row.ratio), row.pixels)
            << row.points << " pt at " << row.ratio;
    }
}

TEST(DevicePixels, ConvertsTheGapAndAPresentMarginAndKeepsALinkedMarginLinked)
{
    const DisplayLayoutConfig custom(LayoutPreset::mainAndStack, 8, 5, 0.6);
    const DisplayLayoutConfig customInPixels = DevicePixels::layoutConfig(custom, 1.5);
    EXPECT_EQ(customInPixels, DisplayLayoutConfig(LayoutPreset::mainAndStack, 12, 8, 0.6));

    const DisplayLayoutConfig linked(LayoutPreset::grid2x2, 4);
    // The linked margin must stay absent rather than become a margin of 8; it then follows the new
    // gap, 4 × 2 = 8.
    const DisplayLayoutConfig linkedInPixels = DevicePixels::layoutConfig(linked, 2);
    EXPECT_EQ(linkedInPixels, DisplayLayoutConfig(LayoutPreset::grid2x2, 8));
    EXPECT_EQ(linkedInPixels.effectiveOuterMargin(), 8);
}

} // namespace
} // namespace corvella
