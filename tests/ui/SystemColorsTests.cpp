/*
 * Checks that the primary system colour is white or black by scheme and more opaque than the
 * secondary one, and that an extra opacity scales a colour's own alpha.
 */
#include <gtest/gtest.h>

#include "ui/design/SystemColors.h"

namespace corvella {
namespace {

TEST(SystemColorsTest, SystemColoursAreWhiteOnDarkAndBlackOnLight)
{
    EXPECT_EQ(SystemColors::primary(ColorScheme::dark).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(SystemColors::primary(ColorScheme::light).rgb(), qRgb(0, 0, 0));
    EXPECT_GT(SystemColors::primary(ColorScheme::dark).alphaF(), SystemColors::secondary(ColorScheme::dark).alphaF());
    EXPECT_GT(SystemColors::primary(ColorScheme::light).alphaF(), SystemColors::secondary(ColorScheme::light).alphaF());
}

TEST(SystemColorsTest, AnOpacityMultipliesTheColoursOwn)
{
    const QColor half = SystemColors::withOpacity(QColor::fromRgbF(1, 0, 0, 0.5f), 0.5);
    // 0.5 of its own times the 0.5 asked for gives 0.25; the tolerance takes up QColor's rounding
    // to integer channels.
    EXPECT_NEAR(half.alphaF(), 0.25, 1e-4);
    EXPECT_EQ(half.rgb(), qRgb(255, 0, 0));
}

} // namespace
} // namespace corvella
