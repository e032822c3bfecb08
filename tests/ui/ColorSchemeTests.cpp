/*
 * Checks how a window colour is classed as dark or light, that the live scheme tracks the
 * application palette, and that pick() selects by scheme.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "ui/design/ColorScheme.h"

namespace corvella {
namespace {

TEST(ColorSchemeTest, TheWindowColoursLightnessDecides)
{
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
    // The palette is shared by the whole process, so it is put back at the end. The EXPECT checks
    // don't abort the test, so a failed one still reaches the restore.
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

} // namespace
} // namespace corvella
