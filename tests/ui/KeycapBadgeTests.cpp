/*
 * Compares the badge's size hint with separately measured text, and one pixel of a prominent badge
 * with a blended colour.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "DesignTestSupport.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/KeycapBadge.h"

namespace corvella {
namespace {

TEST(KeycapBadgeTest, TheCapFitsItsLabelWithItsPadding)
{
    for (const QString& label : {QStringLiteral("Q"), QStringLiteral("Ctrl+Alt+Super+T")}) {
        const KeycapBadge cap(label, false, ColorScheme::dark);
        // The label has to be measured in the badge's own font, or the differences below would not
        // be its padding.
        const QFontMetricsF metrics(DesignFonts::font(9.5, FontWeight::semibold, FontDesign::monospaced, cap));
        // 5 points on either side, 1.5 above and below, rounded up to whole points.
        const double padX = cap.sizeHint().width() - metrics.horizontalAdvance(label);
        const double padY = cap.sizeHint().height() - metrics.height();
        // Rounding up adds less than a point: an advance of 7.4 would make 17.4, hence a width of
        // 18 and a difference of 10.6.
        EXPECT_GE(padX, 10) << label.toStdString();
        EXPECT_LT(padX, 11) << label.toStdString();
        EXPECT_GE(padY, 3) << label.toStdString();
        EXPECT_LT(padY, 4) << label.toStdString();
    }
}

TEST(KeycapBadgeTest, AProminentCapIsAWhiteGlass)
{
    KeycapBadge prominent(QStringLiteral("T"), true, ColorScheme::light);
    const QImage image = test::render(prominent, QSize(40, 16), QColor(0, 0, 200));
    // White at 0.18 over (0, 0, 200) comes to about (46, 46, 210).
    EXPECT_TRUE(
        test::colorNear(image.pixelColor(4, 8), test::over(QColor::fromRgbF(1, 1, 1, 0.18f), QColor(0, 0, 200))));
}

} // namespace
} // namespace corvella
