/*
 * Pins the arithmetic that turns a monitor's frame and its grid cells into rectangles on the small
 * stage, with fixed numbers and without any widget. A usable source frame is chosen first, the
 * stage is fitted into the canvas from its aspect, and cells are then scaled into that stage and
 * inset by a share of the gap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DashboardTestSupport.h"
#include "ui/dashboard/MonitorStageGeometry.h"

namespace corvella::test {
namespace {

TEST(MonitorStageGeometry, TheStageIsTheLargestRectangleOfTheFramesAspectCentredInTheCanvas)
{
    struct Case {
        const char* label;
        Rect frame;
        QSizeF canvas;
        QRectF expected;
    };
    // The aspect is held between 0.55 and 2.4: 5120 by 1440 would be 3.56, so at a height of 224
    // the width is 224 * 2.4 = 537.6, leaving 31.2 on each side. An empty canvas is treated as 1
    // by 1, which keeps the result from having no area.
    const Case cases[] = {
        {"full height in a wide canvas", {0, 25, 2560, 1415}, {300, 164}, {1.6466, 0, 296.7067, 164}},
        {"an ultra-wide frame is held at 2.4", {0, 0, 5120, 1440}, {600, 224}, {31.2, 0, 537.6, 224}},
        {"a tall frame is held at 0.55", {0, 0, 1000, 4000}, {300, 164}, {104.9, 0, 90.2, 164}},
        {"full width in a narrow canvas", {0, 0, 2000, 1000}, {100, 164}, {0, 57, 100, 50}},
        {"an empty canvas keeps a point", {0, 0, 2560, 1415}, {0, 0}, {0, 0.2236, 1, 0.5527}},
    };
    for (const Case& c : cases) {
        expectNear(MonitorStageGeometry::stageRect(c.frame, c.canvas), c.expected, c.label);
    }
}

TEST(MonitorStageGeometry, AFrameWithoutAreaGivesWayToTheFallback)
{
    const Rect usable{0, 25, 2560, 1415};
    EXPECT_EQ(MonitorStageGeometry::sourceFrame(usable), usable);
    // NaN compares false with everything, so a check for width <= 0 would let it through; the
    // width has to be tested for being above 0.
    for (const Rect empty : {Rect{}, Rect{0, 0, 0, 900}, Rect{0, 0, 1440, -900},
                             Rect{0, 0, std::numeric_limits<double>::quiet_NaN(), 900}}) {
        EXPECT_EQ(MonitorStageGeometry::sourceFrame(empty), MonitorStageGeometry::fallbackFrame);
    }
}

TEST(MonitorStageGeometry, CellsAreInsetByAShareOfTheGapBetweenItsBounds)
{
    struct Case {
        double gap;
        double inset;
    };
    // A positive gap gives 0.22 of itself, held between 1.5 and 3: 8 gives 1.76, 4 gives 0.88 and
    // is raised to 1.5. Without a positive gap, NaN included, the inset is 0.5.
    const Case cases[] = {{0, 0.5},   {-4, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 0.5},
                          {4, 1.5},   {8, 1.76}, {10, 2.2},
                          {13.64, 3}, {20, 3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(MonitorStageGeometry::tileInset(c.gap), c.inset, 1e-9) << c.gap;
    }
}

TEST(MonitorStageGeometry, MapRectScalesIntoTheStageInsideItsEdgeAndInsets)
{
    const Rect frame{0, 25, 2560, 1415};
    const QSizeF stage{296.7067, 164};
    // The left half of the frame with a gap of 8 (inset 1.76).
    expectNear(MonitorStageGeometry::mapRect({0, 25, 1280, 1415}, frame, stage, 8),
               {6.76, 6.76, 143.3534 - 3.52, 154 - 3.52}, "left half");
    // A sliver keeps 8 points a side before the inset (gap 0: 0.5).
    expectNear(MonitorStageGeometry::mapRect({2550, 1430, 2, 2}, frame, stage, 0),
               {5 + 2550.0 / 2560 * 286.7067 + 0.5, 5 + 1405.0 / 1415 * 154 + 0.5, 7, 7}, "sliver");
}

} // namespace
} // namespace corvella::test
