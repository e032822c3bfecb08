#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "DesignTestSupport.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {
namespace {

TEST(CorvellaEmblemBadgeTest, TheGridMarkFillsTheInsetSquare)
{
    const std::vector<QRectF> cells = CorvellaEmblemBadge::gridCells(QRectF(0, 0, 100, 100));
    ASSERT_EQ(cells.size(), 6u);
    // Inset 22 on each side: a 56-point square, three columns and two rows 1.8 apart.
    const double width = (56 - 2 * 1.8) / 3;
    const double height = (56 - 1.8) / 2;
    EXPECT_EQ(cells[0], QRectF(22, 22, width, height));
    EXPECT_EQ(cells[2], QRectF(22 + 2 * (width + 1.8), 22, width, height));
    EXPECT_EQ(cells[5], QRectF(22 + 2 * (width + 1.8), 22 + height + 1.8, width, height));
}

TEST(CorvellaEmblemBadgeTest, TheFirstCellIsBrightWhiteAndTheRestDimmed)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CorvellaEmblemBadge::paint(painter, QRectF(0, 0, 100, 100));
    painter.end();

    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
    const QColor dimmed = image.pixelColor(70, 70);
    EXPECT_LT(dimmed.red(), 250);
    EXPECT_GT(dimmed.red(), 190);
    // The gradient runs from the brand base at the top-left to the deep tone.
    EXPECT_TRUE(test::colorNear(image.pixelColor(12, 12), CorvellaPalette::brand().base, 6));
    EXPECT_TRUE(test::colorNear(image.pixelColor(88, 88), CorvellaPalette::brand().deep, 6));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // outside the rounded corner
}

} // namespace
} // namespace corvella
