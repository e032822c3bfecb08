/*
 * Checks the geometry of the window grid: Grid::cells divides a frame into target cells,
 * Grid::zoomedFrame insets a frame by the margin for a single window, and Grid::repackOrigins
 * works out new origins when windows took sizes other than their cells. Many cases are tables of
 * inputs and expected numbers, traced by name when one fails. Rectangles and points are turned
 * into tuples first, and the doubles are compared without tolerance, so a change in rounding shows
 * up at once.
 */
#include "core/Grid.h"

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Rectangles and points as tuples, so that failures print their numbers.
using Box = std::tuple<double, double, double, double>;
using Spot = std::pair<double, double>;

std::vector<Box> boxes(const std::vector<Rect>& rects)
{
    std::vector<Box> result;
    for (const Rect& rect : rects) {
        result.emplace_back(rect.x, rect.y, rect.width, rect.height);
    }
    return result;
}

std::vector<Spot> spots(const std::vector<Point>& points)
{
    std::vector<Spot> result;
    for (const Point& point : points) {
        result.emplace_back(point.x, point.y);
    }
    return result;
}

// The number of cells per row, rows told apart by their top edge.
std::vector<int> rowPlanOf(const std::vector<Rect>& cells)
{
    std::vector<int> plan;
    // NaN differs from every number, so the first cell opens a row and back() has an element to
    // count in. Tops of 33, 33 and 736 give {2, 1}. The exact comparison works because cells of
    // one row share the same top.
    double rowTop = nan;
    for (const Rect& cell : cells) {
        if (cell.y != rowTop) {
            plan.push_back(0);
            rowTop = cell.y;
        }
        ++plan.back();
    }
    return plan;
}

// The usable frame of a 2560 × 1440 display below a 25-point menu bar.
constexpr Rect wideFrame{0, 25, 2560, 1415};

// --- Cells -----------------------------------------------------------------

struct CellsRow {
    const char* name;
    Rect frame;
    int count;
    double gap;
    // Without a value the gap serves as the margin, so a row with nullopt and a gap of 8 is also
    // inset by 8.
    std::optional<double> outerMargin;
    LayoutPreset preset;
    double mainRatio;
    std::vector<Box> expected;
};

// Gaps come off first, then the rest is shared and the running totals are cut to whole points. For
// three columns in 2544 points, 2544 - 16 = 2528 gives totals of 842, 1685 and 2528, hence widths
// of 842, 843 and 843. The row ends exactly at the margin, with no point lost to rounding.
TEST(GridCellsTest, ComputesTheCellsOfEachPreset)
{
    // Oversized margins and gaps shrink instead of eating the cells. A margin of 1000 in a 400 ×
    // 200 frame becomes 200 / 4 = 50. A gap of 1000 between two columns in 1000 points becomes
    // 1000 / (2 + 2) = 250, which leaves 750 / 2 = 375 per cell.
    const CellsRow rows[] = {
        {"adaptive grid, 6 windows", wideFrame, 6, 8, std::nullopt, LayoutPreset::adaptiveGrid, 0.55,
         {{8, 33, 842, 695}, {858, 33, 843, 695}, {1709, 33, 843, 695},
          {8, 736, 842, 696}, {858, 736, 843, 696}, {1709, 736, 843, 696}}},
        {"adaptive grid, 5 windows", wideFrame, 5, 8, std::nullopt, LayoutPreset::adaptiveGrid, 0.55,
         {{8, 33, 842, 695}, {858, 33, 843, 695}, {1709, 33, 843, 695}, {8, 736, 1268, 696}, {1284, 736, 1268, 696}}},
        {"2x2 grid, 3 windows", wideFrame, 3, 8, std::nullopt, LayoutPreset::grid2x2, 0.55,
         {{8, 33, 1268, 695}, {1284, 33, 1268, 695}, {8, 736, 2544, 696}}},
        {"main and stack, 4 windows", wideFrame, 4, 8, std::nullopt, LayoutPreset::mainAndStack, 0.55,
         {{8, 33, 1394, 1399}, {1410, 33, 1142, 461}, {1410, 502, 1142, 461}, {1410, 971, 1142, 461}}},
        {"adaptive grid, 2 windows", wideFrame, 2, 8, std::nullopt, LayoutPreset::adaptiveGrid, 0.55,
         {{8, 33, 1268, 1399}, {1284, 33, 1268, 1399}}},
        {"main and stack, portrait, stack in one row below", {0, 0, 1000, 2000}, 3, 10, 0.0,
         LayoutPreset::mainAndStack, 0.5, {{0, 0, 1000, 995}, {0, 1005, 495, 995}, {505, 1005, 495, 995}}},
        {"main and stack, 1 window: inset by the margin, not snapped", {10, 20, 999, 600}, 1, 8, 8.5,
         LayoutPreset::mainAndStack, 0.55, {{18.5, 28.5, 982, 583}}},
        {"main and stack, 1 window: margin cut to a third of the height", {0, 0, 90, 30}, 1, 8, 50.0,
         LayoutPreset::mainAndStack, 0.55, {{10, 10, 70, 10}}},
        {"large margin cut to a quarter of the height", {0, 0, 400, 200}, 1, 0, 1000.0,
         LayoutPreset::adaptiveGrid, 0.55, {{50, 50, 300, 100}}},
        {"large gap cut to the inner width over (columns + 2)", {0, 0, 1000, 1000}, 2, 1000, 0.0,
         LayoutPreset::adaptiveGrid, 0.55, {{0, 0, 375, 1000}, {625, 0, 375, 1000}}},
        {"large gap in main and stack cut to the inner height over (count + 1)", {0, 0, 1000, 300}, 2, 1000, 0.0,
         LayoutPreset::mainAndStack, 0.5, {{0, 0, 450, 300}, {550, 0, 450, 300}}},
        {"negative gap and margin count as 0", {0, 0, 1000, 500}, 2, -5, -3.0, LayoutPreset::grid3x2, 0.55,
         {{0, 0, 500, 500}, {500, 0, 500, 500}}},
        {"NaN gap also serves as a NaN margin: both 0", {0, 0, 1000, 500}, 2, nan, std::nullopt,
         LayoutPreset::adaptiveGrid, 0.55, {{0, 0, 500, 500}, {500, 0, 500, 500}}},
        {"NaN margin is 0, the gap stays", {0, 0, 1000, 500}, 2, 8, nan, LayoutPreset::adaptiveGrid, 0.55,
         {{0, 0, 496, 500}, {504, 0, 496, 500}}},
        {"NaN gap with a margin", {0, 0, 1000, 500}, 2, nan, 10.0, LayoutPreset::adaptiveGrid, 0.55,
         {{10, 10, 490, 480}, {500, 10, 490, 480}}},
        {"NaN gap in main and stack", {0, 0, 1000, 500}, 2, nan, 0.0, LayoutPreset::mainAndStack, 0.5,
         {{0, 0, 500, 500}, {500, 0, 500, 500}}},
        {"frame too small for whole points", {0, 0, 1, 1}, 2, 8, std::nullopt, LayoutPreset::adaptiveGrid, 0.55,
         {{0.25, 0.25, 0, 0}, {0.375, 0.25, 0, 0}}},
    };
    for (const CellsRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(boxes(Grid::cells(row.frame, row.count, row.gap, row.outerMargin, row.preset, row.mainRatio)),
                  row.expected);
    }
}

TEST(GridCellsTest, MainRatioIsBoundedWhereTheGridUsesIt)
{
    // Inner width 1000 and gap 8: the main pane is floor(ratio * 992) wide.
    const Rect frame{0, 0, 1016, 600};
    // The ratio is bounded again here because a decoded configuration may hold one out of range.
    // 0.3 counts as 0.4, and 0.4 × 992 = 396.8 is cut to 396; NaN counts as 0.75, which gives 744.
    const std::pair<double, double> ratioAndMainWidth[] = {
        {0.3, 396}, {0.4, 396}, {0.5, 496}, {0.75, 744}, {0.9, 744}, {nan, 744},
        {-std::numeric_limits<double>::infinity(), 396},
    };
    for (const auto& [ratio, mainWidth] : ratioAndMainWidth) {
        SCOPED_TRACE(ratio);
        const auto cells = Grid::cells(frame, 2, 8, std::nullopt, LayoutPreset::mainAndStack, ratio);
        ASSERT_EQ(cells.size(), 2U);
        EXPECT_EQ(cells[0].width, mainWidth);
        EXPECT_EQ(cells[1].x, 8 + mainWidth + 8);
        // The stack takes what the main pane leaves, so its right edge stays at 1016 - 8 = 1008
        // whatever the ratio.
        EXPECT_EQ(cells[1].x + cells[1].width, 1008);
    }
}

struct RowPlanRow {
    const char* name;
    Size frameSize;
    int count;
    LayoutPreset preset;
    // Cells per row from top to bottom. The sum may be below count, since windows beyond a
    // preset's capacity get no cell.
    std::vector<int> plan;
};

TEST(GridCellsTest, ChoosesRowsByPresetCountAndFrameShape)
{
    // Several rows sit on either side of a limit: a height of 1100 for a width of 1000 is still
    // landscape, 1101 is portrait. Three windows in landscape stand side by side at a width of
    // 1700 but not at 1512.
    const RowPlanRow rows[] = {
        {"narrow landscape, 3 windows: two on top", {1512, 949}, 3, LayoutPreset::adaptiveGrid, {2, 1}},
        {"1700 wide, 3 windows: side by side", {1700, 949}, 3, LayoutPreset::adaptiveGrid, {3}},
        {"landscape, 2 windows", {1512, 949}, 2, LayoutPreset::adaptiveGrid, {2}},
        {"landscape, 4 windows", {2560, 1415}, 4, LayoutPreset::adaptiveGrid, {2, 2}},
        {"portrait, 2 windows stacked", {1000, 1101}, 2, LayoutPreset::adaptiveGrid, {1, 1}},
        {"portrait, 3 windows stacked", {1000, 2000}, 3, LayoutPreset::adaptiveGrid, {1, 1, 1}},
        {"portrait, 5 windows", {1000, 2000}, 5, LayoutPreset::adaptiveGrid, {2, 2, 1}},
        {"portrait, 9 windows", {1000, 2000}, 9, LayoutPreset::adaptiveGrid, {2, 2, 2}},
        {"height exactly 1.1 times the width is landscape", {1000, 1100}, 5, LayoutPreset::adaptiveGrid, {3, 2}},
        {"square is landscape", {1000, 1000}, 3, LayoutPreset::adaptiveGrid, {2, 1}},
        {"3x2 grid below 4 windows: one row", {2560, 1415}, 3, LayoutPreset::grid3x2, {3}},
        {"3x2 grid, 5 windows: odd one on top", {2560, 1415}, 5, LayoutPreset::grid3x2, {3, 2}},
        {"3x2 grid, 9 windows capped at 6", {2560, 1415}, 9, LayoutPreset::grid3x2, {3, 3}},
        {"3x2 grid ignores portrait", {1000, 2000}, 4, LayoutPreset::grid3x2, {2, 2}},
        {"2x2 grid below 3 windows: one row", {2560, 1415}, 2, LayoutPreset::grid2x2, {2}},
        {"2x2 grid, 9 windows capped at 4", {2560, 1415}, 9, LayoutPreset::grid2x2, {2, 2}},
        {"1 window", {2560, 1415}, 1, LayoutPreset::grid2x2, {1}},
    };
    for (const RowPlanRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Rect frame{0, 0, row.frameSize.width, row.frameSize.height};
        EXPECT_EQ(rowPlanOf(Grid::cells(frame, row.count, 8, std::nullopt, row.preset, 0.55)), row.plan);
    }
}

TEST(GridCellsTest, MainAndStackPlacesAtMostSixWindows)
{
    const auto cells = Grid::cells(wideFrame, 9, 8, std::nullopt, LayoutPreset::mainAndStack, 0.55);
    // Nine windows give six cells, so a caller must not index the result by window count. The five
    // stack cells still fill the height down to the bottom of the main pane.
    ASSERT_EQ(cells.size(), 6U);
    EXPECT_EQ(cells[0].height, 1399);
    EXPECT_EQ(cells[5].y + cells[5].height, 33 + 1399);
}

TEST(GridCellsTest, NothingToPlaceGivesNoCellsAndNoZoomedFrame)
{
    // The NaN sizes need their own cases: a comparison such as width <= 0 is false for NaN, so a
    // plain check for empty frames would let them through.
    const std::pair<Rect, int> rows[] = {
        {wideFrame, 0},
        {wideFrame, -2},
        {{0, 0, 0, 900}, 3},
        {{0, 0, 900, -1}, 3},
        {{0, 0, nan, 900}, 3},
        {{0, 0, 900, nan}, 3},
    };
    for (const auto& [frame, count] : rows) {
        for (const LayoutPreset preset : allLayoutPresets) {
            EXPECT_THAT(Grid::cells(frame, count, 8, std::nullopt, preset, 0.55), IsEmpty())
                << rawValue(preset) << " " << frame.width << "x" << frame.height << " count " << count;
        }
    }
    // The frames start at 5, 5 to show that the result is the all-zero rectangle and not an empty
    // one at the frame's origin.
    for (const Rect frame : {Rect{5, 5, 0, 900}, Rect{5, 5, 900, -1}, Rect{5, 5, nan, 900}, Rect{5, 5, 900, nan}}) {
        EXPECT_EQ(Grid::zoomedFrame(frame, 8, std::nullopt), (Rect{0, 0, 0, 0}));
    }
}

// --- Zoomed frame ----------------------------------------------------------

struct ZoomRow {
    const char* name;
    Rect frame;
    double gap;
    std::optional<double> outerMargin;
    Box expected;
};

TEST(GridZoomedFrameTest, InsetsTheFrameByTheMarginWithoutSnapping)
{
    // The margin comes off both sides and fractions stay: 12.5 turns a width of 2560 into 2535 and
    // a top of 25 into 37.5. The cut here is a third of the shorter side, 90 / 3 = 30, where the
    // grid above with a single adaptive cell cuts to a quarter.
    const ZoomRow rows[] = {
        {"gap as margin", wideFrame, 8, std::nullopt, {8, 33, 2544, 1399}},
        {"margin given", wideFrame, 8, 12.5, {12.5, 37.5, 2535, 1390}},
        {"margin 0", wideFrame, 8, 0.0, {0, 25, 2560, 1415}},
        {"margin cut to a third of the height", {0, 0, 300, 90}, 8, 100.0, {30, 30, 240, 30}},
        {"negative margin", wideFrame, 8, -4.0, {0, 25, 2560, 1415}},
        {"NaN margin", wideFrame, 8, nan, {0, 25, 2560, 1415}},
        {"NaN gap standing in as margin", wideFrame, nan, std::nullopt, {0, 25, 2560, 1415}},
    };
    for (const ZoomRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(boxes({Grid::zoomedFrame(row.frame, row.gap, row.outerMargin)}), std::vector<Box>{row.expected});
    }
}

// --- Repacking -------------------------------------------------------------

const std::vector<Rect> twoWideCells{{8, 33, 1268, 1399}, {1284, 33, 1268, 1399}};

TEST(GridRepackTest, CentresARowWhoseWindowKeptANarrowerWidth)
{
    // The first window is 68 points narrower than its cell. The row is 1200 + 8 + 1268 = 2476
    // wide, so it starts at (2560 - 2476) / 2 = 42 and the second window at 42 + 1200 + 8 = 1250.
    const std::vector<Size> sizes{{1200, 1399}, {1268, 1399}};
    EXPECT_THAT(spots(Grid::repackOrigins(twoWideCells, sizes, wideFrame, 8, LayoutPreset::adaptiveGrid)),
                ElementsAre(Spot{42, 33}, Spot{1250, 33}));
    // A NaN gap counts as 0: the row is 2468 wide.
    EXPECT_THAT(spots(Grid::repackOrigins(twoWideCells, sizes, wideFrame, nan, LayoutPreset::adaptiveGrid)),
                ElementsAre(Spot{46, 33}, Spot{1246, 33}));
}

TEST(GridRepackTest, CentresEachRowAndEachWindowWithinItsRow)
{
    // Offsets keep their halves until the end and are then cut to whole points. The upper row is
    // 495 + 10 + 480 = 985 wide and starts at 7.5, giving 7 and, for the second window, 512.5,
    // giving 512. That window is 470 high in a row of 495, so it sits 12.5 lower, giving 12.
    const Rect frame{0, 0, 1000, 1000};
    const auto cells = Grid::cells(frame, 4, 10, 0.0, LayoutPreset::adaptiveGrid, 0.55);
    ASSERT_EQ(boxes(cells), (std::vector<Box>{{0, 0, 495, 495}, {505, 0, 495, 495}, {0, 505, 495, 495},
                                              {505, 505, 495, 495}}));
    // The lower row grows to 500 high, so the block (1005) no longer fits and
    // starts at the top instead of a negative offset.
    const std::vector<Size> sizes{{495, 495}, {480, 470}, {495, 500}, {490, 495}};
    EXPECT_THAT(spots(Grid::repackOrigins(cells, sizes, frame, 10, LayoutPreset::grid2x2)),
                ElementsAre(Spot{7, 0}, Spot{512, 12}, Spot{2, 505}, Spot{507, 507}));
}

struct RowTopRow {
    const char* name;
    // The top of the second cell; the first one's top is 0, so this is also the distance between
    // them.
    double secondTop;
    std::vector<Spot> origins;
};

class GridRepackRowTest : public testing::TestWithParam<RowTopRow> {};

// Rows are found from the cells' tops with a tolerance of one point in either direction, the limit
// included. How the cells are grouped decides whether the two windows are centred beside or below
// each other.
TEST_P(GridRepackRowTest, CellsWithinOnePointOfTheRowTopShareTheRow)
{
    const Rect frame{0, 0, 1000, 1000};
    const std::vector<Size> sizes{{100, 100}, {100, 100}};
    const std::vector<Rect> cells{{0, 0, 100, 100}, {110, GetParam().secondTop, 100, 100}};
    EXPECT_EQ(spots(Grid::repackOrigins(cells, sizes, frame, 10, LayoutPreset::adaptiveGrid)), GetParam().origins);
}

// Two windows of 100 with a gap of 10 take 210 points, so the pair starts at (1000 - 210) / 2 =
// 395 along its direction and the second follows at 505. Across it, a window of 100 starts at 450.
const std::vector<Spot> oneRow{{395, 450}, {505, 450}};
const std::vector<Spot> twoRows{{450, 395}, {450, 505}};

// A NaN top is within one point of nothing, so it opens a row of its own. The names become part of
// the test names, which is why they contain letters only and no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GridRepackRowTest,
                         testing::Values(RowTopRow{"onePointBelow", 1, oneRow},
                                         RowTopRow{"onePointAbove", -1, oneRow},
                                         RowTopRow{"oneAndAHalfPointsBelow", 1.5, twoRows},
                                         RowTopRow{"topNotANumber", nan, twoRows}),
                         [](const auto& tested) { return tested.param.name; });

TEST(GridRepackTest, MainAndStackCentresTheMainWindowAndTheStack)
{
    // Main window and stack are centred as one block: 480 + 10 + 495 = 985 wide, starting at 7.5,
    // with the stack at 497.5. The stack is 240 + 10 + 245 = 495 high and starts at 2.5. Its
    // second window is narrower but keeps the stack's left edge instead of being centred in it.
    const Rect landscape{0, 0, 1000, 500};
    const auto landscapeCells = Grid::cells(landscape, 3, 10, 0.0, LayoutPreset::mainAndStack, 0.5);
    ASSERT_EQ(boxes(landscapeCells),
              (std::vector<Box>{{0, 0, 495, 500}, {505, 0, 495, 245}, {505, 255, 495, 245}}));
    EXPECT_THAT(spots(Grid::repackOrigins(landscapeCells, {{480, 500}, {495, 240}, {490, 245}}, landscape, 10,
                                          LayoutPreset::mainAndStack)),
                ElementsAre(Spot{7, 0}, Spot{497, 2}, Spot{497, 252}));

    // In portrait the axes swap: the block is 990 + 10 + 995 = 1995 high and starts at 2.5, with
    // the stack row at 1002.5. The row is 985 wide and starts at 7.5. Both stack windows share the
    // row's top, although one is 15 points shorter.
    const Rect portrait{0, 0, 1000, 2000};
    const auto portraitCells = Grid::cells(portrait, 3, 10, 0.0, LayoutPreset::mainAndStack, 0.5);
    EXPECT_THAT(spots(Grid::repackOrigins(portraitCells, {{990, 990}, {495, 980}, {480, 995}}, portrait, 10,
                                          LayoutPreset::mainAndStack)),
                ElementsAre(Spot{5, 2}, Spot{7, 1002}, Spot{512, 1002}));
}

TEST(GridRepackTest, OneWindowIsCentredInTheWholeFrame)
{
    // A single window is centred in the frame and not in its cell, the same for both presets tried
    // here. The height gives 25 + (1415 - 700) / 2 = 382.5, cut to 382.
    const std::vector<Rect> cell{{8, 33, 2544, 1399}};
    EXPECT_THAT(spots(Grid::repackOrigins(cell, {{1000, 700}}, wideFrame, 8, LayoutPreset::mainAndStack)),
                ElementsAre(Spot{780, 382}));
    // Wider than the frame: the offset stops at the frame's edge.
    EXPECT_THAT(spots(Grid::repackOrigins(cell, {{2568, 1399}}, wideFrame, 8, LayoutPreset::adaptiveGrid)),
                ElementsAre(Spot{0, 33}));
}

TEST(GridRepackTest, KeepsTheCellOriginsWhenItCannotRepack)
{
    const std::vector<Spot> cellOrigins{{8, 33}, {1284, 33}};
    // One window that is too large, or a count that does not match, makes the whole call fall back
    // to the cell origins; the windows that would fit are not moved either. The limits are 24
    // points in width and 32 in height, so 1268 + 24.5 and 1399 + 32.5 lie just past them.
    const std::pair<const char*, std::vector<Size>> rows[] = {
        {"fewer sizes than cells", {{1200, 1399}}},
        {"more sizes than cells", {{1200, 1399}, {1268, 1399}, {100, 100}}},
        {"24.5 points wider than the cell", {{1200, 1399}, {1292.5, 1399}}},
        {"32.5 points taller than the cell", {{1200, 1431.5}, {1268, 1399}}},
    };
    for (const auto& [name, sizes] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(spots(Grid::repackOrigins(twoWideCells, sizes, wideFrame, 8, LayoutPreset::adaptiveGrid)),
                  cellOrigins);
    }
    // The result has one origin per cell, so without cells it is empty even when a size is given.
    EXPECT_THAT(Grid::repackOrigins({}, {}, wideFrame, 8, LayoutPreset::adaptiveGrid), IsEmpty());
    EXPECT_THAT(Grid::repackOrigins({}, {{10, 10}}, wideFrame, 8, LayoutPreset::adaptiveGrid), IsEmpty());
}

TEST(GridRepackTest, RepacksAWindowAtTheOvershootLimits)
{
    // 24 points wider and 32 points taller are still within the limits.
    const std::vector<Size> sizes{{1200, 1431}, {1292, 1399}};
    // The row is 1200 + 8 + 1292 = 2500 wide and starts at 30. At 1431 it is higher than the
    // frame's 1415, so it starts at the frame's top, 25, and reaches past the bottom. The second
    // window is centred in that row: 25 + (1431 - 1399) / 2 = 41.
    const auto origins = Grid::repackOrigins(twoWideCells, sizes, wideFrame, 8, LayoutPreset::adaptiveGrid);
    EXPECT_THAT(spots(origins), ElementsAre(Spot{30, 25}, Spot{1238, 41}));
}

} // namespace
} // namespace corvella
