#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "ui/dashboard/PopoverPlacement.h"

namespace corvella {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A 1440 × 900 screen below a 25-point bar, in Qt's top-down coordinates.
constexpr Rect laptop{0, 25, 1440, 875};

struct SizeCase {
    PopoverViewMode mode;
    bool drawer;
    Rect visible;
    Size expected;
};

class TargetSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TargetSize, FitsTheModeAndDrawerIntoTheVisibleArea)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(PopoverPlacement::targetSize(c.mode, c.drawer, c.visible), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSize,
    ::testing::Values(
        // A roomy screen gives each mode its largest size.
        SizeCase{PopoverViewMode::compact, false, laptop, {436, 584}},
        SizeCase{PopoverViewMode::compact, true, laptop, {436, 698}},
        SizeCase{PopoverViewMode::bento, false, laptop, {728, 564}},
        SizeCase{PopoverViewMode::bento, true, laptop, {728, 678}},
        // A low screen takes 44 off its height, in whole points.
        SizeCase{PopoverViewMode::compact, true, {0, 0, 1280, 600}, {436, 556}},
        SizeCase{PopoverViewMode::bento, false, {0, 0, 700.6, 500.9}, {676, 456}},
        // The minimum wins over a tiny screen, and over no screen at all.
        SizeCase{PopoverViewMode::compact, false, {0, 0, 350, 400}, {380, 420}},
        SizeCase{PopoverViewMode::bento, true, {0, 0, nan, nan}, {380, 420}}));

struct PlacementCase {
    const char* name;
    std::optional<Rect> anchor;
    Point expected;
};

class OpenedTopLeft : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(OpenedTopLeft, HangsTheCompactPanelUnderTheAnchorInsideTheScreen)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PopoverPlacement::openedTopLeft({436, 584}, laptop, c.anchor), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedTopLeft,
    ::testing::Values(
        // Centred under the icon, 6 below its bottom edge (rounded half away from zero).
        PlacementCase{"mid-screen icon", Rect{700, 0, 22, 22.5}, {493, 29}},
        // The right edge stays 10 inside the screen...
        PlacementCase{"icon at the right edge", Rect{1410, 0, 24, 24}, {994, 30}},
        // ...and so does the left edge.
        PlacementCase{"icon at the left edge", Rect{2, 0, 24, 24}, {10, 30}},
        // An icon low on the screen lifts the panel to stay 10 above its bottom.
        PlacementCase{"icon at the bottom edge", Rect{700, 880, 24, 20}, {494, 306}},
        // Without an anchor, or one without area: the top-right corner.
        PlacementCase{"no anchor", std::nullopt, {994, 31}},
        PlacementCase{"empty anchor", Rect{700, 0, 0, 0}, {994, 31}}));

TEST(OpenedTopLeftOnANarrowScreen, KeepsTheLeftMarginOverTheRightOne)
{
    const Rect narrow{100, 0, 400, 900};

    EXPECT_EQ(PopoverPlacement::openedTopLeft({436, 584}, narrow, Rect{400, 0, 20, 20}), (Point{110, 26}));
}

struct ResizeCase {
    const char* name;
    Rect current;
    Size size;
    Point expected;
};

class ResizedTopLeft : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizedTopLeft, KeepsTheTopRightCornerInsideTheScreen)
{
    const ResizeCase& c = GetParam();
    EXPECT_EQ(PopoverPlacement::resizedTopLeft(c.current, c.size, laptop), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizedTopLeft,
    ::testing::Values(
        // Compact to bento widens to the left under the same top edge.
        ResizeCase{"to bento", {900, 31, 436, 584}, {728, 564}, {608, 31}},
        ResizeCase{"drawer opened", {900, 31, 436, 584}, {436, 698}, {900, 31}},
        // Too far right or above the screen's top: pulled inside.
        ResizeCase{"right edge", {1000, 31, 436, 584}, {436, 584}, {994, 31}},
        ResizeCase{"above the top", {900, 0, 436, 584}, {436, 584}, {900, 31}},
        // Growing past the left edge or below the bottom: the left and bottom
        // margins win.
        ResizeCase{"left edge", {20, 31, 436, 584}, {728, 564}, {10, 31}},
        ResizeCase{"bottom edge", {900, 300, 436, 584}, {436, 698}, {900, 192}}));

TEST(HasSize, AcceptsLessThanAPointEitherWay)
{
    EXPECT_TRUE(PopoverPlacement::hasSize({436.5, 583.2}, {436, 584}));
    EXPECT_FALSE(PopoverPlacement::hasSize({437, 584}, {436, 584}));
    EXPECT_FALSE(PopoverPlacement::hasSize({436, 582.9}, {436, 584}));
}

} // namespace
} // namespace corvella
