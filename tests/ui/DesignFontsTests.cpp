/*
 * Checks that DesignFonts turns design sizes into Qt point sizes that give the same pixel height
 * at any device resolution, and that designs and weights select the expected fonts. Small images
 * with a chosen resolution stand for the devices. The family checks need Inter and JetBrains Mono
 * to be available to Qt, or they fail.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include "ui/design/DesignFonts.h"

namespace corvella {
namespace {

// An image whose logical resolution is `dpi` dots per inch.
QImage imageAt(int dpi)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // QImage stores whole dots per metre, hence the rounding: 96 / 0.0254 is 3779.53 and becomes
    // 3780.
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

TEST(DesignFontsTest, PointsBecomeQtPointsAtTheDevicesResolution)
{
    // The rule is size * 72 / dpi, here 12 * 72 / 96 = 9. At 72 dpi the size stays unchanged.
    EXPECT_DOUBLE_EQ(DesignFonts::qtPointSize(12, 96), 9);
    EXPECT_DOUBLE_EQ(DesignFonts::qtPointSize(10.5, 144), 5.25);
    EXPECT_DOUBLE_EQ(DesignFonts::qtPointSize(16, 72), 16);
}

TEST(DesignFontsTest, TextHasTheSamePixelSizeOnEveryResolution)
{
    const QImage reference = imageAt(96);
    const double referenceHeight =
        QFontMetricsF(DesignFonts::font(20, FontWeight::regular, FontDesign::standard, reference), &reference).height();
    for (const int dpi : {72, 120, 144}) {
        const QImage image = imageAt(dpi);
        const QFont font = DesignFonts::font(20, FontWeight::regular, FontDesign::standard, image);
        // At 144 dpi this is 10 points, which Qt scales back to 20 pixels.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 20.0 * 72 / dpi);
        EXPECT_NEAR(QFontMetricsF(font, &image).height(), referenceHeight, 0.5) << dpi << " dpi";
    }
}

TEST(DesignFontsTest, DesignsUseTheInstalledFamilies)
{
    const QFont system = DesignFonts::font(13, FontWeight::semibold, FontDesign::standard, 96.0);
    const QFont rounded = DesignFonts::font(13, FontWeight::semibold, FontDesign::rounded, 96.0);
    const QFont mono = DesignFonts::font(9.5, FontWeight::semibold, FontDesign::monospaced, 96.0);

    // QFontInfo reports the font Qt really matched, while QFont::family() would only repeat the
    // request.
    EXPECT_EQ(QFontInfo(system).family(), "Inter");
    EXPECT_EQ(QFontInfo(rounded).family(), "Inter");
    EXPECT_EQ(QFontInfo(mono).family(), "JetBrains Mono");
    EXPECT_TRUE(QFontInfo(mono).fixedPitch());
}

TEST(DesignFontsTest, WeightsAreTheNamedOnes)
{
    const std::pair<FontWeight, QFont::Weight> cases[] = {
        {FontWeight::regular, QFont::Normal},    {FontWeight::medium, QFont::Medium},
        {FontWeight::semibold, QFont::DemiBold}, {FontWeight::bold, QFont::Bold},
        {FontWeight::heavy, QFont::ExtraBold},
    };
    for (const auto& [weight, qtWeight] : cases) {
        // weight() returns what was asked for even if no such face exists, so the width comparison
        // below is needed as well.
        EXPECT_EQ(DesignFonts::font(11, weight, FontDesign::standard, 96.0).weight(), qtWeight);
    }
    // The face really changes: a bolder weight sets wider text.
    const QString sample = QStringLiteral("Adaptive Grid 3×2");
    EXPECT_LT(
        QFontMetricsF(DesignFonts::font(11, FontWeight::regular, FontDesign::standard, 96.0)).horizontalAdvance(sample),
        QFontMetricsF(DesignFonts::font(11, FontWeight::bold, FontDesign::standard, 96.0)).horizontalAdvance(sample));
}

} // namespace
} // namespace corvella
