/*
 * Probes the path that ContinuousCorners::roundedRect returns with single points slightly inside
 * or outside the expected outline, so a test depends on the shape and not on how the path is
 * built. Most checks place one offset at all four corners through atEveryCorner, and Qt's own
 * circular rounded rectangle serves as the reference where the two shapes should differ or agree.
 * The last test paints fillOutlined into a small image and reads back its pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

#include "ui/design/ContinuousCorners.h"

namespace corvella {
namespace {

// A large square, so every corner has its full reach; each corner is
// checked in the top-left one's frame, mirrored onto the others.
constexpr double side = 400;
constexpr double radius = 40;
const QRectF frame(10, 20, side, side);

QPainterPath circularCorners()
{
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    return path;
}

// The point (u, v) measured from each corner into the square.
std::array<QPointF, 4> atEveryCorner(double u, double v)
{
    // The signs flip per corner so that positive u and v point inward everywhere: (0.25, 60) from
    // the top-right corner (410, 20) becomes (409.75, 80).
    return {frame.topLeft() + QPointF(u, v), frame.topRight() + QPointF(-u, v),
            frame.bottomRight() + QPointF(-u, -v), frame.bottomLeft() + QPointF(u, -v)};
}

TEST(ContinuousCornersTest, TheStraightEdgesStayWhereTheRectanglesAre)
{
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, radius);
    EXPECT_EQ(shape.boundingRect(), frame);
    // The curve has used up its reach along the edge here, so a point only 0.25 deep must already
    // be inside. The second loop swaps the offsets to test the vertical edges too.
    const double pastTheCorner = ContinuousCorners::edgeReach * radius + 0.5;
    for (const QPointF point : atEveryCorner(pastTheCorner, 0.25)) {
        EXPECT_TRUE(shape.contains(point)) << point.x() << ", " << point.y();
    }
    for (const QPointF point : atEveryCorner(0.25, pastTheCorner)) {
        EXPECT_TRUE(shape.contains(point)) << point.x() << ", " << point.y();
    }
}

TEST(ContinuousCornersTest, TheCurveLeavesTheEdgeBeforeTheCircularArcDoes)
{
    const QPainterPath continuous = ContinuousCorners::roundedRect(frame, radius);
    const QPainterPath circular = circularCorners();
    // Just beside where the circular arc meets the edge, the circular shape
    // still runs along the edge while the continuous one has already bent in.
    for (const QPointF point : atEveryCorner(radius, 0.1)) {
        EXPECT_TRUE(circular.contains(point));
        EXPECT_FALSE(continuous.contains(point)) << point.x() << ", " << point.y();
    }
}

TEST(ContinuousCornersTest, TheDiagonalCrossesTheRadiussCircle)
{
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, radius);
    // The arc's centre lies at (40, 40) from the corner, so it crosses the diagonal at 40 - 40/√2,
    // about 11.72 on both axes. The probes at 12.02 and 11.42 must fall on opposite sides of the
    // outline.
    const double onCircle = radius * (1 - 1 / std::sqrt(2.0));
    for (const QPointF point : atEveryCorner(onCircle + 0.3, onCircle + 0.3)) {
        EXPECT_TRUE(shape.contains(point)) << point.x() << ", " << point.y();
    }
    for (const QPointF point : atEveryCorner(onCircle - 0.3, onCircle - 0.3)) {
        EXPECT_FALSE(shape.contains(point)) << point.x() << ", " << point.y();
    }
}

TEST(ContinuousCornersTest, ARadiusPastHalfTheShortSideGivesACapsule)
{
    const QRectF pill(0, 0, 120, 24);
    // Half the short side is 12, so a radius of 50 has to act like 12.
    const QPainterPath shape = ContinuousCorners::roundedRect(pill, 50);
    QPainterPath capsule;
    capsule.addRoundedRect(pill, 12, 12);
    for (double x = 0.5; x < 24; x += 1) {
        for (double y = 0.5; y < 24; y += 1) {
            const QPointF point(x, y);
            // Points right on the half circle may fall either way.
            if (std::abs(std::hypot(x - 12, y - 12) - 12) > 0.2) {
                EXPECT_EQ(shape.contains(point), capsule.contains(point)) << x << ", " << y;
            }
        }
    }
}

TEST(ContinuousCornersTest, NoRadiusGivesThePlainRectangle)
{
    // NaN compares false with every number, so a plain "radius <= 0" test would let it through.
    for (const double none : {0.0, -3.0, std::nan("")}) {
        const QPainterPath shape = ContinuousCorners::roundedRect(frame, none);
        // The bounding box is the same for rounded and square corners; only a point this close to
        // the corner tells them apart.
        EXPECT_TRUE(shape.contains(frame.topLeft() + QPointF(0.1, 0.1)));
        EXPECT_EQ(shape.boundingRect(), frame);
    }
}

TEST(ContinuousCornersTest, FillOutlinedKeepsTheOutlineInsideTheFrameOverTheFill)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        ContinuousCorners::fillOutlined(painter, QRectF(0, 0, 40, 20), 4, Qt::blue, Qt::red, 2);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing)) << "the painter's hints are left as they were";
    }
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::blue));
    // A 2-wide outline kept inside the frame covers rows 0-1 and 18-19, so row 2 is the first one
    // showing the fill.
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 19), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 2), QColor(Qt::blue));
}

} // namespace
} // namespace corvella
