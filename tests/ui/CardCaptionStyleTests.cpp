/*
 * Pins the font size, weight, tracking and colour of card captions for each placement, then
 * measures that the tracking really widens drawn text. An 8 × 8 image serves as the paint device
 * throughout, because point sizes and text metrics depend on its DPI.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include "ui/design/CardCaptionStyle.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"

namespace corvella {
namespace {

TEST(CardCaptionStyle, DashboardAndSettingsCaptionsDifferInSizeAndTracking)
{
    QImage device(8, 8, QImage::Format_ARGB32_Premultiplied);
    const struct {
        CardCaptionPlacement placement;
        ColorScheme scheme;
        double points;
        double tracking;
    } cases[] = {
        {CardCaptionPlacement::dashboard, ColorScheme::dark, 9, 0.65},
        {CardCaptionPlacement::settings, ColorScheme::light, 9.5, 0.7},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.points);
        const CardCaptionStyle style = CardCaptionStyle::make(row.placement, row.scheme, device);
        EXPECT_DOUBLE_EQ(style.font.pointSizeF(), DesignFonts::qtPointSize(row.points, device.logicalDpiY()));
        EXPECT_EQ(style.font.weight(), QFont::Bold);
        EXPECT_EQ(style.font.letterSpacingType(), QFont::AbsoluteSpacing);
        // Qt keeps letter spacing in 64ths of a pixel.
        EXPECT_NEAR(style.font.letterSpacing(), row.tracking, 1.0 / 64);
        EXPECT_EQ(style.color, SystemColors::secondary(row.scheme));
    }
}

TEST(CardCaptionStyle, TrackingWidensTheCaptionByItsLetters)
{
    QImage device(8, 8, QImage::Format_ARGB32_Premultiplied);
    const CardCaptionStyle style = CardCaptionStyle::make(CardCaptionPlacement::settings, ColorScheme::dark, device);
    QFont untracked = style.font;
    // Only the spacing differs between the two fonts, so subtracting their widths leaves the
    // tracking alone.
    untracked.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QString caption = QStringLiteral("DISPLAYS");
    const double widening = QFontMetricsF(style.font, &device).horizontalAdvance(caption) -
        QFontMetricsF(untracked, &device).horizontalAdvance(caption);
    // Spacing follows each letter, the last included: 8 × 0.7 = 5.6. Counting only the 7 gaps
    // would give 4.9, outside the tolerance of 0.5.
    EXPECT_NEAR(widening, 0.7 * double(caption.size()), 0.5);
}

} // namespace
} // namespace corvella
