// Gaps and margins are set in points and laid out in the target display's
// pixels; frames are literal numbers worked out by hand for the fixture's
// usable frame (0, 25, 2560, 1415) in top-left coordinates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAreArray;

// Two windows side by side in the adaptive grid with a gap and margin of
// 16 pixels: a gap of 8 points at a ratio of 2.
const std::vector<Rect> twoCellsAtSixteenPixels{{16, 41, 1256, 1383}, {1288, 41, 1256, 1383}};

class DisplayScaleTest : public ControllerTest {
protected:
    void SetUp() override
    {
        markOnboarded();
        pid = addTerminal();
        windows = {addWindow(pid, {100, 100, 800, 600}), addWindow(pid, {140, 130, 800, 600})};
    }

    std::vector<Rect> windowFrames() const
    {
        std::vector<Rect> frames;
        for (const std::uint32_t window : windows) {
            frames.push_back(desktop->window(window).frame);
        }
        return frames;
    }

    std::vector<Rect> plannedCells() const
    {
        std::vector<Rect> cells;
        for (const SlotSnapshot& slot : store.slots()) {
            cells.push_back(slot.plannedCell);
        }
        return cells;
    }

    std::int32_t pid = 0;
    std::vector<std::uint32_t> windows;
};

struct ScaleRow {
    std::string name;
    double ratio;
    double gap;                         // points
    std::optional<double> outerMargin;  // points; none links it to the gap
    std::vector<Rect> frames;
    std::string toastSubtitle;
};

void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }

class TileAtRatio : public DisplayScaleTest, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(TileAtRatio, LaysOutTheGapAndMarginInPixelsAndSpeaksOfThemInPoints)
{
    const ScaleRow& row = GetParam();
    screenScale.ratios["DP-1"] = row.ratio;
    defaults.set("AutomaticTiling", false);
    defaults.set("GapSize", row.gap);
    if (row.outerMargin) {
        defaults.set("OuterMarginLinked", false);
        defaults.set("OuterMargin", *row.outerMargin);
    }
    launch();
    finishWork();

    controller->tileNow(true);
    finishWork();

    EXPECT_THAT(windowFrames(), ElementsAreArray(row.frames));
    EXPECT_THAT(plannedCells(), ElementsAreArray(row.frames));
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.subtitle, row.toastSubtitle);
    EXPECT_EQ(store.gapSize(), row.gap) << "the views are given points";

    // The dashboard's slot refresh lays the cells out the same way.
    controller->refreshSlotsForPopover();
    finishWork();
    EXPECT_THAT(plannedCells(), ElementsAreArray(row.frames));
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, TileAtRatio,
    ::testing::Values(
        ScaleRow{"One", 1, 8, std::nullopt, {{8, 33, 1268, 1399}, {1284, 33, 1268, 1399}},
                 "Adaptive Grid · 8pt · Studio Display"},
        ScaleRow{"OneAndAHalf", 1.5, 8, std::nullopt, {{12, 37, 1262, 1391}, {1286, 37, 1262, 1391}},
                 "Adaptive Grid · 8pt · Studio Display"},
        ScaleRow{"Two", 2, 8, std::nullopt, twoCellsAtSixteenPixels, "Adaptive Grid · 8pt · Studio Display"},
        // Gap 8 and margin 24 pixels.
        ScaleRow{"TwoWithACustomMargin", 2, 4, 12, {{24, 49, 1252, 1367}, {1284, 49, 1252, 1367}},
                 "Adaptive Grid · 4pt · Studio Display"}),
    CaseName());

TEST_F(DisplayScaleTest, AZoomedWindowIsInsetByTheMarginInPixels)
{
    screenScale.ratios["DP-1"] = 1.5;
    defaults.set("AutomaticTiling", false);
    launch();
    finishWork();

    controller->toggleZoom(windows[0], false);
    finishWork();

    EXPECT_EQ(desktop->window(windows[0]).frame, (Rect{12, 37, 2536, 1391}));
}

TEST_F(DisplayScaleTest, AChangedRatioAloneIsArrangedByTheNextFallbackPass)
{
    defaults.set("AutomaticTiling", true);
    launch();
    settleLaunch();
    ASSERT_THAT(windowFrames(), ElementsAreArray(std::vector<Rect>{{8, 33, 1268, 1399}, {1284, 33, 1268, 1399}}));

    // As when the desktop announces another font resolution: no window or
    // screen event, only Qt's ratio changes.
    screenScale.ratios["DP-1"] = 2;
    clock.advance(2500ms);  // seen once: deferred
    finishWork();
    clock.advance(2500ms);  // seen unchanged: arranged
    finishWork();

    EXPECT_THAT(windowFrames(), ElementsAreArray(twoCellsAtSixteenPixels));
}

TEST_F(DisplayScaleTest, AnAddedDisplayOfAnotherDensityGetsItsOwnPixels)
{
    const Screen laptop{.displayNumber = 1,
                        .name = "Built-in Display",
                        .connectorName = "eDP-1",
                        .frame = {0, 0, 1512, 982},
                        .visibleFrame = {0, 0, 1512, 950},
                        .builtIn = true};
    desktop->setScreens({laptop});
    defaults.set("AutomaticTiling", true);
    launch();
    settleLaunch();

    // Automatic display choice prefers the external display; it lies right of
    // the laptop with its top 458 pixels above the laptop's.
    screenScale.ratios["DP-2"] = 2;
    desktop->postScreenChange({laptop, Screen{.displayNumber = 2,
                                            .name = "DELL U2720Q",
                                            .connectorName = "DP-2",
                                            .frame = {1512, 0, 2560, 1440},
                                            .visibleFrame = {1512, 0, 2560, 1415}}});
    clock.advance(120ms);
    finishWork();

    EXPECT_THAT(windowFrames(),
                ElementsAreArray(std::vector<Rect>{{1528, -417, 1256, 1383}, {2800, -417, 1256, 1383}}));
}

} // namespace
} // namespace corvella::testing
