#include <gtest/gtest.h>

#include "ui/design/QtGeometry.h"

namespace corvella {
namespace {

// A primary display of 2560 × 1440 at the origin, in bottom-left-origin
// screen coordinates.
constexpr Rect primaryFrame{0, 0, 2560, 1440};

TEST(QtGeometryTest, OnThePrimaryAtOneToOneOnlyTheOriginFlips)
{
    const ScreenPlacement primary{primaryFrame, QPointF(0, 0), 1};
    // 38 points above the bottom edge, 52 high: its top is 1440 - 90 from the top.
    EXPECT_EQ(QtGeometry::fromPlatform({1146, 38, 268, 52}, primaryFrame, primary), QRectF(1146, 1350, 268, 52));
}

TEST(QtGeometryTest, APositionScalesFromItsScreensOwnCorner)
{
    const struct {
        const char* name;
        ScreenPlacement screen;
        Rect rect;
        QRectF expected;
    } cases[] = {
        // Left of the primary, bottoms aligned, at ratio 2: Qt keeps the
        // screen's corner at -1920 and halves what lies inside it.
        {"left, ratio 2",
         {{-1920, 0, 1920, 1080}, QPointF(-1920, 360), 2},
         {-1000, 100, 200, 100},
         QRectF(-1920 + 460, 360 + 440, 100, 50)},
        // Above the primary, at ratio 2.
        {"above, ratio 2",
         {{0, 1440, 2560, 1440}, QPointF(0, -1440), 2},
         {100, 2800, 400, 40},
         QRectF(50, -1440 + 20, 200, 20)},
        // The same screen above at ratio 1.
        {"above, ratio 1",
         {{0, 1440, 2560, 1440}, QPointF(0, -1440), 1},
         {100, 2800, 400, 40},
         QRectF(100, -1400, 400, 40)},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(QtGeometry::fromPlatform(row.rect, primaryFrame, row.screen), row.expected) << row.name;
    }
}

TEST(QtGeometryTest, TheScreensOwnCornerMapsOntoQtsCorner)
{
    const ScreenPlacement screen{{2560, 200, 1280, 1024}, QPointF(2560, 216), 1.5};
    const QRectF mapped = QtGeometry::fromPlatform(screen.platformFrame, primaryFrame, screen);
    EXPECT_EQ(mapped.topLeft(), QPointF(2560, 216));
    EXPECT_DOUBLE_EQ(mapped.width(), 1280 / 1.5);
}

} // namespace
} // namespace corvella
