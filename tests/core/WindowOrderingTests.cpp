/*
 * Runs WindowOrdering::sort on small hand-made window lists and compares the resulting order. Most
 * cases go through sortedIds, which fixes the target display and reduces the result to ids; the
 * others call sort directly to compare whole descriptors. Together they pin a precedence: windows
 * centred on the target first, remembered ones before newcomers, and newcomers by row band, then
 * left edge, top and id.
 */
#include "core/WindowOrdering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

using Ids = std::vector<std::uint32_t>;

const Rect display{0, 0, 2560, 1440};

// The default 400 x 300 size puts the centre at x + 200, y + 150, which the cases on the display's
// edges rely on.
WindowDescriptor window(std::uint32_t id, double x, double y, double width = 400, double height = 300)
{
    return {id, {x, y, width, height}, false};
}

Ids idsOf(const std::vector<WindowDescriptor>& windows)
{
    Ids ids;
    for (const auto& w : windows) {
        ids.push_back(w.id);
    }
    return ids;
}

Ids sortedIds(const std::vector<WindowDescriptor>& windows, const Ids& previousOrder = {},
              double rowBandTolerance = 48)
{
    return idsOf(WindowOrdering::sort(windows, display, previousOrder, rowBandTolerance));
}

TEST(WindowOrdering, FewerThanTwoWindowsComeBackUnchanged)
{
    // A remembered id with no window behind it must not produce an entry.
    EXPECT_TRUE(WindowOrdering::sort({}, display, {1}).empty());
    const std::vector<WindowDescriptor> offDisplay{{7, {5000, 5000, 100, 100}, true}};
    EXPECT_EQ(WindowOrdering::sort(offDisplay, display, {3}), offDisplay);
}

TEST(WindowOrdering, WindowsOffTheTargetComeLastEvenWhenRemembered)
{
    const std::vector<WindowDescriptor> windows{window(1, 3000, 0), window(2, 800, 600), window(3, 0, 0)};
    // Window 1 has its centre at x 3200, beyond 2560, so its first place in the remembered order
    // does not help it. Window 2 precedes 3 by that order alone, since 3 is higher up and further
    // left.
    EXPECT_EQ(sortedIds(windows, {1, 2, 3}), (Ids{2, 3, 1}));
}

TEST(WindowOrdering, OnTargetTestsTheCentreWithHalfOpenEdges)
{
    // Centre exactly on the display's right edge: outside. On its left edge:
    // inside.
    const std::vector<WindowDescriptor> windows{window(1, 2360, 0), window(2, -200, 0)};
    // The centres are 2360 + 200 = 2560 and -200 + 200 = 0. The remembered order alone would give
    // 1, 2.
    EXPECT_EQ(sortedIds(windows, {1, 2}), (Ids{2, 1}));
}

TEST(WindowOrdering, RememberedWindowsPrecedeNewcomersInRememberedOrder)
{
    const std::vector<WindowDescriptor> windows{window(10, 0, 0), window(11, 500, 0), window(12, 1000, 0),
                                                window(13, 1500, 0)};
    // 99 is not on screen; 13 and 11 are remembered, the others are newcomers in
    // reading order.
    EXPECT_EQ(sortedIds(windows, {99, 13, 11}), (Ids{13, 11, 10, 12}));
}

TEST(WindowOrdering, RepeatedNumberInThePreviousOrderKeepsItsFirstPosition)
{
    const std::vector<WindowDescriptor> windows{window(1, 0, 0), window(2, 500, 0)};
    // Were the last position kept, 2 would move from 0 to 2, behind 1 at position 1.
    EXPECT_EQ(sortedIds(windows, {2, 1, 2}), (Ids{2, 1}));
}

struct BandCase {
    const char* name;
    double secondTop;
    double tolerance;
    // {2, 1} means one band read left to right, {1, 2} two bands read top to bottom.
    Ids expected;
};

class WindowOrderingRowBands : public testing::TestWithParam<BandCase> {};

TEST_P(WindowOrderingRowBands, TopsWithinTheToleranceReadAsOneRow)
{
    // Window 1 sits right of window 2; window 2 is lower by secondTop.
    const auto& param = GetParam();
    const std::vector<WindowDescriptor> windows{window(1, 1000, 0), window(2, 0, param.secondTop)};
    EXPECT_EQ(sortedIds(windows, {}, param.tolerance), param.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowOrderingRowBands,
                         testing::Values(BandCase{"sameTop", 0, 48, {2, 1}},
                                         BandCase{"lowerBy48", 48, 48, {2, 1}},
                                         BandCase{"lowerBy49", 49, 48, {1, 2}},
                                         BandCase{"lowerByAFraction", 48.5, 48, {1, 2}},
                                         BandCase{"customTolerance", 90, 100, {2, 1}},
                                         BandCase{"zeroTolerance", 1, 0, {1, 2}}),
                         [](const auto& tested) { return tested.param.name; });

TEST(WindowOrdering, BandIsMeasuredFromItsFirstWindow)
{
    // Tops 0, 40 and 80: the first two form a band; 80 is more than 48 below 0
    // and starts the next one, though it is only 40 below its neighbour.
    const std::vector<WindowDescriptor> windows{window(1, 1000, 0), window(2, 500, 40), window(3, 0, 80)};
    EXPECT_EQ(sortedIds(windows), (Ids{2, 1, 3}));
}

TEST(WindowOrdering, BandReadsLeftToRightThenTopThenNumber)
{
    const std::vector<WindowDescriptor> windows{window(5, 600, 10), window(4, 600, 30), window(3, 600, 10),
                                                window(2, 0, 20)};
    // All tops lie within 20 of the highest, so this is one band. Window 2 is leftmost; 3 and 5
    // tie at top 10 and go by id; 4 comes last because its top is 30.
    EXPECT_EQ(sortedIds(windows), (Ids{2, 3, 5, 4}));
}

TEST(WindowOrdering, IdenticalFramesAreOrderedByNumber)
{
    const std::vector<WindowDescriptor> windows{window(9, 100, 100), window(4, 100, 100), window(6, 100, 100)};
    EXPECT_EQ(sortedIds(windows), (Ids{4, 6, 9}));
}

TEST(WindowOrdering, SortKeepsEveryFieldOfTheWindows)
{
    const WindowDescriptor focused{2, {10, 20, 30, 40}, true};
    const std::vector<WindowDescriptor> windows{window(3, 500, 0), focused};
    const auto sorted = WindowOrdering::sort(windows, display, {});
    ASSERT_EQ(sorted.size(), 2U);
    // The focused window moves from index 1 to 0: its top, 20, shares a band with 0, and its x is
    // smaller.
    EXPECT_EQ(sorted[0], focused);
}

} // namespace
} // namespace corvella
