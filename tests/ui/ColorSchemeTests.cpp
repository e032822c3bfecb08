/*
 * Checks how a light or dark scheme is derived from a window colour, how the live scheme tracks
 * the application palette, and how values and system colours follow from the scheme.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "ui/design/ColorScheme.h"

namespace corvella {
namespace {

TEST(ColorSchemeTest, TheWindowColoursLightnessDecides)
{
    // The greys 127 and 129 bracket the switch closely, leaving 128 itself open. The blue has a
    // channel of 200 yet counts as dark, which rules out judging by the brightest channel; its HSL
    // lightness is (200 + 20) / 2 = 110.
    const std::pair<QColor, ColorScheme> cases[] = {
        {QColor(30, 30, 30), ColorScheme::dark},     {QColor(0x32, 0x32, 0x32), ColorScheme::dark},
        {QColor(127, 127, 127), ColorScheme::dark},  {QColor(129, 129, 129), ColorScheme::light},
        {QColor(236, 236, 236), ColorScheme::light}, {QColor(20, 40, 200), ColorScheme::dark},
    };
    for (const auto& [color, scheme] : cases) {
        EXPECT_EQ(ColorSchemes::fromWindowColor(color), scheme) << color.name().toStdString();
    }
}

TEST(ColorSchemeTest, TheLiveSchemeFollowsTheApplicationPalette)
{
    // The palette belongs to the whole application, so it is put back at the end for later tests.
    // The EXPECT checks don't return on failure, so the restoring line is still reached.
    const QPalette original = QApplication::palette();
    QPalette palette = original;

    palette.setColor(QPalette::Window, QColor(40, 40, 44));
    QApplication::setPalette(palette);
    EXPECT_EQ(ColorSchemes::live(), ColorScheme::dark);

    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    QApplication::setPalette(palette);
    EXPECT_EQ(ColorSchemes::live(), ColorScheme::light);

    QApplication::setPalette(original);
}

TEST(ColorSchemeTest, PickTakesTheDarkValueOnlyForDark)
{
    EXPECT_EQ(ColorSchemes::pick(ColorScheme::dark, 0.052, 0.9), 0.052);
    EXPECT_EQ(ColorSchemes::pick(ColorScheme::light, 0.052, 0.9), 0.9);
}

TEST(ColorSchemeTest, SystemColoursAreWhiteOnDarkAndBlackOnLight)
{
    // rgb() reports the colour as opaque, so these two lines compare channels alone; opacity is
    // compared separately below.
    EXPECT_EQ(SystemColors::primary(ColorScheme::dark).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(SystemColors::primary(ColorScheme::light).rgb(), qRgb(0, 0, 0));
    EXPECT_GT(SystemColors::primary(ColorScheme::dark).alphaF(), SystemColors::secondary(ColorScheme::dark).alphaF());
    EXPECT_GT(SystemColors::primary(ColorScheme::light).alphaF(), SystemColors::secondary(ColorScheme::light).alphaF());
}

TEST(ColorSchemeTest, AnOpacityMultipliesTheColoursOwn)
{
    // Half of an alpha of 0.5 is 0.25; replacing the alpha instead of multiplying it would leave
    // 0.5.
    const QColor half = SystemColors::withOpacity(QColor::fromRgbF(1, 0, 0, 0.5f), 0.5);
    EXPECT_NEAR(half.alphaF(), 0.25, 1e-4);
    EXPECT_EQ(half.rgb(), qRgb(255, 0, 0));
}

} // namespace
} // namespace corvella
