/*
 * Checks the separator line's height limit and colours.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "DesignTestSupport.h"
#include "ui/design/CorvellaHairline.h"

namespace corvella {
namespace {

TEST(CorvellaHairlineTest, ALineThreeQuartersOfAPointHigh)
{
    CorvellaHairline hairline(ColorScheme::light);
    EXPECT_EQ(hairline.maximumHeight(), 1);

    const QImage image = test::render(hairline, QSize(20, 1), Qt::white);
    // The line covers three quarters of a one-pixel row, so its opacity scales to 0.0675 and white
    // drops to about 238; a full pixel would give 232.
    const QColor expected = test::over(QColor::fromRgbF(0, 0, 0, 0.09f * 0.75f), Qt::white);
    EXPECT_TRUE(test::colorNear(image.pixelColor(10, 0), expected));
    EXPECT_EQ(CorvellaHairline::lineColor(ColorScheme::dark), QColor::fromRgbF(1, 1, 1, 0.1f));
}

} // namespace
} // namespace corvella
