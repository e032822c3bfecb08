/*
 * Renders the popover backdrop in both schemes and compares its opposite corners with the
 * gradient's end colours laid over the base. The loop takes its expectations from colors() itself,
 * so it proves only that painting agrees with that table; the literals after it pin two of the
 * table's values.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "DesignTestSupport.h"
#include "ui/design/CorvellaPopoverBackdrop.h"

namespace corvella {
namespace {

TEST(CorvellaPopoverBackdropTest, TheGradientRunsCornerToCornerOverTheBase)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const CorvellaPopoverBackdrop::Colors colors = CorvellaPopoverBackdrop::colors(scheme);
        // The magenta behind the widget would tint the corners if the base let any of it through.
        CorvellaPopoverBackdrop backdrop(scheme);
        // A wide frame: the diagonal still ends in the far corner.
        const QImage image = test::render(backdrop, QSize(400, 100), QColor(255, 0, 255));

        EXPECT_TRUE(test::colorNear(image.pixelColor(0, 0), test::over(colors.gradientStart, colors.base)));
        EXPECT_TRUE(test::colorNear(image.pixelColor(399, 99), test::over(colors.gradientEnd, colors.base)));
        EXPECT_EQ(image.pixelColor(200, 50).alpha(), 255);
    }
    EXPECT_EQ(CorvellaPopoverBackdrop::colors(ColorScheme::dark).gradientStart,
              QColor::fromRgbF(0.10f, 0.11f, 0.16f, 0.62f));
    EXPECT_EQ(CorvellaPopoverBackdrop::colors(ColorScheme::light).gradientEnd,
              QColor::fromRgbF(0.90f, 0.92f, 0.96f, 0.90f));
}

} // namespace
} // namespace corvella
