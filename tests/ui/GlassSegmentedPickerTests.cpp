/*
 * Drives GlassSegmentedPicker with synthetic mouse events and checks what it reports, what it
 * keeps selected and what it paints. The picker never changes its selection on a tap: it passes
 * the value to a callback, and the owner decides whether to call setSelection. The fixture
 * collects the reported values in a list and keeps animations off, so rendered images show the
 * final state. The last tests cover roundedSelection, which turns a ratio into a whole number that
 * can be matched against the options.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <limits>
#include <vector>

#include "DesignTestSupport.h"
#include "ui/design/GlassSegmentedPicker.h"

namespace corvella {
namespace {

using Picker = GlassSegmentedPicker<int>;

std::vector<SegmentedOption<int>> gapOptions()
{
    // The values differ from their positions (4 is at index 1), so mixing up value and index makes
    // a test fail.
    return {{0, QStringLiteral("0")}, {4, QStringLiteral("4")}, {8, QStringLiteral("8")}, {12, QStringLiteral("12")}};
}

class GlassSegmentedPickerTest : public ::testing::Test {
protected:
    // A picker 202 wide: four segments of 48, starting at 2, 52, 102, 152.
    std::unique_ptr<Picker> makePicker(int selection, ColorScheme scheme = ColorScheme::dark)
    {
        auto picker = std::make_unique<Picker>(
            selection, gapOptions(), [this](const int& value) { selected.push_back(value); }, scheme);
        picker->resize(202, 24);
        return picker;
    }

    // Segments start 50 apart, 48 wide plus a gap of 2, so segment 2 has its centre at 2 + 100 +
    // 24 = 126.
    static QPointF centreOf(int segment) { return {2 + 50.0 * segment + 24, 12}; }

    // Restores the previous animation setting when the fixture is destroyed, after the test body
    // and its local pickers are done.
    test::AnimationsOff animationsOff;
    std::vector<int> selected;
};

TEST_F(GlassSegmentedPickerTest, ATapReportsTheValueAndChangesNothing)
{
    const auto picker = makePicker(4);

    test::click(*picker, centreOf(2));

    EXPECT_EQ(selected, std::vector<int>{8});
    // The callback only records the value, so the selection must still be the old one.
    EXPECT_EQ(picker->selection(), 4);
    EXPECT_EQ(picker->selectedIndex(), 1);
}

TEST_F(GlassSegmentedPickerTest, TappingTheSelectedSegmentReportsItAgain)
{
    const auto picker = makePicker(4);

    test::click(*picker, centreOf(1));
    test::click(*picker, centreOf(1));

    EXPECT_EQ(selected, (std::vector<int>{4, 4}));
}

TEST_F(GlassSegmentedPickerTest, OnlyACompletedTapOnOneSegmentCounts)
{
    const auto picker = makePicker(0);

    // Pressed on one segment, released on another; then in the gap between two.
    test::sendMouse(*picker, QEvent::MouseButtonPress, centreOf(0));
    test::sendMouse(*picker, QEvent::MouseButtonRelease, centreOf(3));
    // Segment 0 ends at 50 and segment 1 starts at 52, so x 51 belongs to neither.
    test::click(*picker, QPointF(51, 12));

    EXPECT_TRUE(selected.empty());
}

TEST_F(GlassSegmentedPickerTest, TheOwnerSetsTheSelectionFromTheCallback)
{
    // Declared before it is assigned because the callback captures it by reference; by the time of
    // a tap it holds the finished picker.
    std::unique_ptr<Picker> picker;
    picker = std::make_unique<Picker>(
        4, gapOptions(), [&picker](const int& value) { picker->setSelection(value); }, ColorScheme::dark);
    picker->resize(202, 24);

    test::click(*picker, centreOf(3));

    EXPECT_EQ(picker->selection(), 12);
    EXPECT_EQ(picker->selectedIndex(), 3);
}

TEST_F(GlassSegmentedPickerTest, TheOwnerMayDeleteThePickerFromItsCallback)
{
    auto* picker = new Picker(4, gapOptions(), {}, ColorScheme::dark);
    // The picker must not touch its own members after this callback returns, since the object is
    // gone by then.
    picker->setOnSelect([&picker, this](const int& value) {
        selected.push_back(value);
        delete picker;
        picker = nullptr;
    });
    picker->resize(202, 24);
    // The callback sets picker to null, so the events are sent through a separate copy of the
    // address. sendMouse doesn't use the widget again once the event is delivered.
    Picker* const pressed = picker;

    test::sendMouse(*pressed, QEvent::MouseButtonPress, centreOf(2));
    test::sendMouse(*pressed, QEvent::MouseButtonRelease, centreOf(2));

    EXPECT_EQ(selected, std::vector<int>{8});
    EXPECT_EQ(picker, nullptr);
}

TEST_F(GlassSegmentedPickerTest, SegmentsShareTheTrackEqually)
{
    const std::vector<QRectF> four = Picker::segmentRects(202, 4);
    ASSERT_EQ(four.size(), 4u);
    for (std::size_t index = 0; index < four.size(); ++index) {
        // The track loses 2 on each side and three gaps of 2: (202 - 4 - 6) / 4 = 48.
        EXPECT_EQ(four[index], QRectF(2 + 50.0 * double(index), 2, 48, 20));
    }
    // One option: one segment across the whole track inside its padding.
    EXPECT_EQ(Picker::segmentRects(120, 1), std::vector<QRectF>{QRectF(2, 2, 116, 20)});
}

TEST_F(GlassSegmentedPickerTest, OnlyTheSelectedSegmentIsRaised)
{
    // Light: the selected pill is opaque white on the grey track.
    const auto picker = makePicker(8, ColorScheme::light);
    const QImage image = test::render(*picker, QSize(202, 24), Qt::black);

    // Sampled near a segment's left edge, away from the label text.
    const QColor pill = image.pixelColor(106, 12);
    const QColor plain = image.pixelColor(6, 12);
    EXPECT_TRUE(test::colorNear(pill, Qt::white));
    EXPECT_TRUE(test::colorNear(plain, image.pixelColor(56, 12)));
    // The wide tolerance demands a clear contrast with white, not just a slightly different shade.
    EXPECT_FALSE(test::colorNear(plain, Qt::white, 40));
}

TEST_F(GlassSegmentedPickerTest, ASelectionMatchingNoOptionRaisesNoSegmentAndTapsStillReport)
{
    const auto picker = makePicker(5, ColorScheme::light);
    EXPECT_FALSE(picker->selectedIndex().has_value());

    const QImage image = test::render(*picker, QSize(202, 24), Qt::black);
    for (const int x : {6, 56, 106, 156}) {
        EXPECT_TRUE(test::colorNear(image.pixelColor(x, 12), image.pixelColor(6, 12))) << x;
    }
    // Equal segments alone would also pass if all of them were raised, so one must be shown to be
    // far from white.
    EXPECT_FALSE(test::colorNear(image.pixelColor(6, 12), Qt::white, 40));

    test::click(*picker, centreOf(0));
    EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(GlassSegmentedPickerTest, NewOptionsKeepTheSelectionByValue)
{
    const auto picker = makePicker(12);
    picker->setOptions({{12, QStringLiteral("12")}, {16, QStringLiteral("16")}});
    // The value 12 moves from index 3 to index 0, so the index has to be looked up again after the
    // options change.
    EXPECT_EQ(picker->selectedIndex(), 0);
    picker->setOptions({{1, QStringLiteral("1")}});
    EXPECT_FALSE(picker->selectedIndex().has_value());
    EXPECT_EQ(picker->sizeHint().height(), 24);
}

TEST(RoundedSelection, RoundsHalvesAwayFromZeroThroughTheWholeNumberGuard)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The product 0.55 * 100 lands slightly above 55 in binary floating point, while 0.625 * 100
    // is exactly 62.5 and goes up to 63. NaN gives 0 and the infinities stop at the limits of the
    // 64-bit integer.
    const struct {
        double value;
        std::int64_t selection;
    } cases[] = {
        {8, 8},
        {0.55 * 100, 55},
        {0.6 * 100, 60},
        {0.625 * 100, 63},
        {2.5, 3},
        {2.4999, 2},
        {-2.5, -3},
        {-0.4, 0},
        {nan, 0},
        {infinity, std::numeric_limits<std::int64_t>::max()},
        {-infinity, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(roundedSelection(row.value), row.selection) << row.value;
    }
}

TEST(RoundedSelection, AMainRatioBetweenTheOptionsSelectsNoSplit)
{
    const test::AnimationsOff animationsOff;
    const std::vector<SegmentedOption<std::int64_t>> splits{{50, QStringLiteral("50%")},
                                                             {55, QStringLiteral("55%")},
                                                             {62, QStringLiteral("62%")},
                                                             {70, QStringLiteral("70%")}};
    GlassSegmentedPicker<std::int64_t> picker(roundedSelection(0.55 * 100), splits, {}, ColorScheme::dark);
    EXPECT_EQ(picker.selectedIndex(), 1);

    // 62.5 becomes 63, which misses the option 62. The picker matches exact values and doesn't
    // choose the nearest one.
    picker.setSelection(roundedSelection(0.625 * 100));
    EXPECT_FALSE(picker.selectedIndex().has_value());
    picker.setSelection(roundedSelection(0.6 * 100));
    EXPECT_FALSE(picker.selectedIndex().has_value());
}

} // namespace
} // namespace corvella
