/*
 * Checks how DisplayTopology describes displays and lays them out as tiles on a small canvas. Most
 * of the work is one table: each row gives screen frames, a canvas size and its metrics, and the
 * loop turns the frames into DisplayInfo values and compares the result of tileFrames with the
 * expected rectangles. The remaining tests cover the size label, the match with the active display
 * and a canvas too small for its margins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/design/DisplayTopology.h"

namespace corvella {
namespace {

DisplayInfo display(std::uint32_t id, Rect frame, std::optional<std::string> uuid = std::nullopt)
{
    // Every display gets the same name, so a match based on names would be caught.
    return DisplayInfo{.id = id, .uuid = std::move(uuid), .name = "Screen", .frame = frame, .visibleFrame = frame};
}

TEST(DisplayTopology, SizeTextTruncatesBothSidesTowardZero)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Flooring would turn -3.7 into -4, not -3. NaN and 1e300 have no 64-bit integer value, and
    // converting them directly is undefined in C++, so the expected texts pin a guard: 0 for NaN
    // and the largest integer for 1e300.
    const struct {
        Rect frame;
        const char* text;
    } cases[] = {
        {{0, 0, 2560, 1440}, "2560×1440"},
        {{-1512, 458, 1512, 944.5}, "1512×944"},
        {{0, 0, 1512.99, 982.7}, "1512×982"},
        {{0, 0, -3.7, 0.2}, "-3×0"},
        {{0, 0, nan, 1e300}, "0×9223372036854775807"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(DisplayTopology::sizeText(row.frame).toStdString(), row.text);
    }
}

TEST(DisplayTopology, TheActiveDisplayIsTheOneWithTheActiveStableKey)
{
    const DisplayInfo studio = display(2, {0, 0, 2560, 1440}, "STUDIO");
    DisplayInfo movedStudio = studio;
    // The frame is not part of the key: a screen that was moved is still the active one.
    movedStudio.frame = {100, 0, 2560, 1440};
    const DisplayInfo withoutUUID = display(3, {0, 0, 1920, 1080});
    const DisplayInfo sameNameOtherID = display(4, {0, 0, 1920, 1080});

    EXPECT_TRUE(DisplayTopology::isActive(movedStudio, studio));
    EXPECT_TRUE(DisplayTopology::isActive(withoutUUID, withoutUUID));
    // Without a UUID, an equal name and frame are not enough; the two displays differ in their id
    // alone.
    EXPECT_FALSE(DisplayTopology::isActive(sameNameOtherID, withoutUUID));
    EXPECT_FALSE(DisplayTopology::isActive(studio, withoutUUID));
    EXPECT_FALSE(DisplayTopology::isActive(studio, std::nullopt));
}

struct FitCase {
    const char* name;
    const DisplayTopology::CanvasMetrics& metrics;
    QSizeF canvas;
    std::vector<Rect> frames;
    // Screen frames have y growing upward and tiles have it growing downward, so the frame at y
    // 1080 gets the tile at y 7 and the frame at y 0 the one at 32.
    std::vector<QRectF> tiles;
};

TEST(DisplayTopology, FitsTheArrangementCentredInsideTheMargins)
{
    using DisplayTopology::dashboardCanvas;
    using DisplayTopology::settingsCanvas;
    // The single settings screen works out as follows: 120 less a margin of 12 at top and bottom
    // leaves 96, so the scale is 96 / 1440 = 0.0667 and the screen measures 170.67 × 96. An inset
    // of 2 on each side leaves 166.67 × 92 at y 14. The dashboard rows follow the same steps with
    // a margin of 6 and an inset of 1. Tiny screens keep their scaled position and only their size
    // is raised to the minimum.
    const FitCase cases[] = {
        {"dashboard: built-in left of an external screen", dashboardCanvas, {246, 62},
         {{0, 0, 1512, 982}, {1512, 0, 2560, 1440}},
         {{53.31, 22.90, 50.50, 32.10}, {105.81, 7, 86.89, 48}}},
        {"dashboard: one screen fills the height, centred across", dashboardCanvas, {246, 62},
         {{0, 0, 2560, 1440}},
         {{79.56, 7, 86.89, 48}}},
        {"dashboard: the screen above is drawn above", dashboardCanvas, {246, 62},
         {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}},
         {{101.78, 32, 42.44, 23}, {101.78, 7, 42.44, 23}}},
        {"dashboard: a tiny screen keeps the minimum size", dashboardCanvas, {246, 62},
         {{0, 0, 2560, 1440}, {2560, 0, 40, 30}},
         {{78.86, 7, 86.89, 48}, {167.75, 55.96, 16, 12}}},
        {"settings: built-in beside a lower external screen", settingsCanvas, {600, 120},
         {{0, 0, 1512, 982}, {1512, -200, 2560, 1440}},
         {{166.27, 31.20, 96.80, 61.47}, {267.07, 14, 166.67, 92}}},
        {"settings: one screen fills the height, centred across", settingsCanvas, {600, 120},
         {{0, 0, 2560, 1440}},
         {{216.67, 14, 166.67, 92}}},
        {"settings: a screen to the left is drawn to the left", settingsCanvas, {600, 120},
         {{0, 0, 2560, 1440}, {-1512, 458, 1512, 982}},
         {{267.07, 14, 166.67, 92}, {166.27, 14, 96.80, 61.47}}},
        {"settings: a tiny screen keeps the minimum size", settingsCanvas, {600, 120},
         {{0, 0, 2560, 1440}, {2560, 0, 40, 30}},
         {{215.33, 14, 166.67, 92}, {386, 108, 36, 24}}},
        {"settings: a union without area scales as a 2560 × 1440 desk", settingsCanvas, {600, 120},
         {{0, 0, 0, 0}},
         {{216.67, 110, 36, 24}}},
        {"no displays, no tiles", dashboardCanvas, {246, 62}, {}, {}},
    };
    for (const FitCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<DisplayInfo> displays;
        for (const Rect& frame : row.frames) {
            displays.push_back(display(std::uint32_t(displays.size() + 1), frame));
        }
        const std::vector<QRectF> tiles = DisplayTopology::tileFrames(displays, row.canvas, row.metrics);
        // An assertion, because the loop below indexes both lists and must not run past the
        // shorter one. Tiles are expected in the order of the displays.
        ASSERT_EQ(tiles.size(), row.tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            // The table is rounded to two decimals, so 0.01 is as close as it can be matched.
            EXPECT_NEAR(tiles[i].x(), row.tiles[i].x(), 0.01);
            EXPECT_NEAR(tiles[i].y(), row.tiles[i].y(), 0.01);
            EXPECT_NEAR(tiles[i].width(), row.tiles[i].width(), 0.01);
            EXPECT_NEAR(tiles[i].height(), row.tiles[i].height(), 0.01);
        }
    }
}

TEST(DisplayTopology, KeepsSomeScaleOnACanvasSmallerThanItsMargins)
{
    const std::vector<DisplayInfo> displays{display(1, {0, 0, 2560, 1440})};
    // The vertical margins alone take 24 of the 10 available, which without a lower limit would
    // make the scale negative.
    const std::vector<QRectF> tiles = DisplayTopology::tileFrames(displays, {10, 10}, DisplayTopology::settingsCanvas);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_TRUE(std::isfinite(tiles[0].x()));
    EXPECT_EQ(tiles[0].size(), QSizeF(36, 24));
}

} // namespace
} // namespace corvella
