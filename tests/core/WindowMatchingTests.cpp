#include "core/WindowMatching.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

using Pairs = std::map<std::size_t, std::size_t>;

const Rect frameA{100, 200, 800, 600};

TEST(WindowMatching, EmptyListOnEitherSideGivesNoPairs)
{
    EXPECT_TRUE(WindowMatching::matches({}, {frameA}).empty());
    EXPECT_TRUE(WindowMatching::matches({frameA}, {}).empty());
    EXPECT_TRUE(WindowMatching::matches({}, {}).empty());
}

struct ToleranceCase {
    const char* name;
    Rect accessible;
    double tolerance;
    bool paired;
    Rect visible = frameA;
};

class WindowMatchingTolerance : public testing::TestWithParam<ToleranceCase> {};

TEST_P(WindowMatchingTolerance, PairsOnlyWithinTheTolerance)
{
    const auto& param = GetParam();
    const auto pairs = WindowMatching::matches({param.visible}, {param.accessible}, param.tolerance);
    EXPECT_EQ(pairs, (param.paired ? Pairs{{0, 0}} : Pairs{}));
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMatchingTolerance,
    testing::Values(ToleranceCase{"identical", frameA, 12, true},
                    ToleranceCase{"x12", {112, 200, 800, 600}, 12, true},
                    ToleranceCase{"xMinus12", {88, 200, 800, 600}, 12, true},
                    ToleranceCase{"y12", {100, 212, 800, 600}, 12, true},
                    ToleranceCase{"width12", {100, 200, 812, 600}, 12, true},
                    ToleranceCase{"height12", {100, 200, 800, 588}, 12, true},
                    ToleranceCase{"allFourAt12", {112, 188, 812, 612}, 12, true},
                    ToleranceCase{"x12_5", {112.5, 200, 800, 600}, 12, false},
                    ToleranceCase{"y12_5", {100, 187.5, 800, 600}, 12, false},
                    ToleranceCase{"width12_5", {100, 200, 812.5, 600}, 12, false},
                    ToleranceCase{"height12_5", {100, 200, 800, 612.5}, 12, false},
                    ToleranceCase{"widerTolerance", {115, 200, 800, 600}, 20, true},
                    ToleranceCase{"zeroToleranceExact", frameA, 0, true},
                    ToleranceCase{"zeroToleranceOff", {100.5, 200, 800, 600}, 0, false},
                    ToleranceCase{"nanX", {nan, 200, 800, 600}, 12, false},
                    ToleranceCase{"nanHeight", {100, 200, 800, nan}, 12, false},
                    ToleranceCase{"nanTolerance", frameA, nan, false},
                    // Compared by the edges the rectangle spans, not its raw fields.
                    ToleranceCase{"negativeWidthSameArea", {900, 200, -800, 600}, 12, true},
                    // Sizes are read as they stand, not as max minus min, which
                    // rounds them away at large coordinates.
                    ToleranceCase{"largeXWidthsTenApart", {1e17, 0, 790, 600}, 12, true, {1e17, 0, 800, 600}},
                    ToleranceCase{"largeXWidthsFifteenApart", {1e300, 0, 40, 600}, 12, false, {1e300, 0, 25, 600}},
                    ToleranceCase{"largeYHeightsFifteenApart", {0, 1e300, 800, 40}, 12, false, {0, 1e300, 800, 25}}),
    [](const auto& tested) { return tested.param.name; });

TEST(WindowMatching, ClosestPairIsTakenFirstAndTheLoserStaysUnpaired)
{
    // Window 1 is 2 points from element 0, window 0 is 8 points from it; window
    // 0's only other element is out of reach, so the greedy pass leaves it
    // unpaired rather than finding the assignment that pairs both.
    const std::vector<Rect> visible{{0, 0, 500, 400}, {10, 0, 500, 400}};
    const std::vector<Rect> accessible{{8, 0, 500, 400}, {20, 0, 500, 400}};
    EXPECT_EQ(WindowMatching::matches(visible, accessible), (Pairs{{1, 0}}));
}

TEST(WindowMatching, EachElementIsUsedOnce)
{
    const std::vector<Rect> visible{frameA, frameA, frameA};
    const std::vector<Rect> accessible{frameA, {104, 200, 800, 600}};
    EXPECT_EQ(WindowMatching::matches(visible, accessible), (Pairs{{0, 0}, {1, 1}}));
}

TEST(WindowMatching, PreferenceDecidesBetweenEqualDistances)
{
    const std::vector<Rect> stacked{frameA, frameA};
    EXPECT_EQ(WindowMatching::matches(stacked, stacked), (Pairs{{0, 0}, {1, 1}}));
    EXPECT_EQ(WindowMatching::matches(stacked, stacked, 12, {1}), (Pairs{{0, 1}, {1, 0}}));
}

TEST(WindowMatching, NearerElementWinsOverAPreferredFartherOne)
{
    const std::vector<Rect> accessible{{101, 200, 800, 600}, frameA};
    EXPECT_EQ(WindowMatching::matches({frameA}, accessible, 12, {0}), (Pairs{{0, 1}}));
}

TEST(WindowMatching, DistanceSumsAllFourDifferences)
{
    // Element 0 is 3 points off in x only; element 1 is 1 point off in each of
    // y, width and height, also 3 in total but later, so element 0 wins the
    // tie by index; element 2 at 4 points in total loses.
    const std::vector<Rect> accessible{{103, 200, 800, 600}, {100, 201, 801, 601}, {101, 201, 801, 601}};
    EXPECT_EQ(WindowMatching::matches({frameA, frameA}, accessible), (Pairs{{0, 0}, {1, 1}}));
}

} // namespace
} // namespace corvella
