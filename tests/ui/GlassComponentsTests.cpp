/*
 * Gathers pixel and geometry checks for the small glass pieces: card, keycap, emblem, hairline and
 * popover backdrop. Painting is tested by drawing onto an image with a known background and
 * comparing single pixels with a blend computed by test::over(). Geometry is tested against
 * numbers worked out from insets, gaps and padding. Colour comparisons mostly allow a small
 * tolerance for 8-bit rounding, so a changed sample point must still fall inside the part it is
 * meant to probe.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "DesignTestSupport.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/KeycapBadge.h"

namespace corvella {
namespace {

const QColor surface = QColor(40, 40, 40);

// The card painted on its own (no graphics effect), 300 × 200 over `surface`.
QImage paintCard(const QColor& accent, bool emphasized, ColorScheme scheme)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the expected blends assume this opaque grey
    // underneath.
    image.fill(surface);
    QPainter painter(&image);
    BentoGlassCard::paint(painter, QRectF(0, 0, 300, 200), accent, emphasized, scheme);
    return image;
}

TEST(BentoGlassCardTest, TheFillIsTheSchemesGlass)
{
    const QColor accent = CorvellaPalette::emerald().base;
    // Far from the top-left glow (beyond its 170-point radius).
    EXPECT_TRUE(test::colorNear(paintCard(accent, false, ColorScheme::dark).pixelColor(250, 150),
                                test::over(QColor::fromRgbF(1, 1, 1, 0.052f), surface)));
    // The light glass is nearly opaque: grey 40 comes out near 234 per channel.
    EXPECT_TRUE(test::colorNear(paintCard(accent, false, ColorScheme::light).pixelColor(250, 150),
                                test::over(QColor::fromRgbF(1, 1, 1, 0.9f), surface)));
}

TEST(BentoGlassCardTest, OnlyTheDarkCardGlowsInItsCorner)
{
    const QColor accent = QColor(255, 0, 0);
    const QImage dark = paintCard(accent, false, ColorScheme::dark);
    // Emphasis is switched on here to show that it doesn't bring the glow to the light scheme.
    const QImage light = paintCard(accent, true, ColorScheme::light);

    // Near the corner the dark card takes a red tint; the light one, even
    // emphasised, does not.
    EXPECT_GT(dark.pixelColor(14, 14).red(), dark.pixelColor(14, 14).green() + 10);
    EXPECT_TRUE(test::colorNear(light.pixelColor(14, 14), light.pixelColor(250, 150)));
}

TEST(BentoGlassCardTest, AnEmphasisedCardIsOutlinedInTheAccent)
{
    const QColor accent = QColor(0, 0, 255);
    const QImage emphasized = paintCard(accent, true, ColorScheme::light);
    const QImage plain = paintCard(accent, false, ColorScheme::light);

    const QColor edge = emphasized.pixelColor(150, 0);
    // Blue has to lead red by more than 60 levels, which neutral glass over a grey surface cannot
    // produce.
    EXPECT_GT(edge.blue(), edge.red() + 60);
    const QColor plainEdge = plain.pixelColor(150, 0);
    EXPECT_LT(std::abs(plainEdge.blue() - plainEdge.red()), 4);
}

TEST(BentoGlassCardTest, TheContentSitsInsideThePadding)
{
    BentoGlassCard card(CorvellaPalette::brand().base, false, 14, ColorScheme::dark);
    auto* content = new QLabel(QStringLiteral("Layouts"));
    // The label has no parent, so the card takes it over, and the test never deletes it.
    card.setContent(content);
    card.resize(300, 120);
    // Showing the card delivers the pending resize before the geometry is read.
    card.show();

    EXPECT_EQ(card.content(), content);
    EXPECT_EQ(content->geometry(), QRect(14, 14, 272, 92));

    // Replacing the content deletes the old one.
    QPointer<QLabel> old(content);
    // The old label has to be gone when this returns, since nothing here processes deferred
    // deletions.
    card.setContent(new QLabel(QStringLiteral("Displays")));
    EXPECT_TRUE(old.isNull());
}

TEST(KeycapBadgeTest, TheCapFitsItsLabelWithItsPadding)
{
    for (const QString& label : {QStringLiteral("Q"), QStringLiteral("Ctrl+Alt+Super+T")}) {
        const KeycapBadge cap(label, false, ColorScheme::dark);
        // The cap itself is passed as the device, so the label is measured at the DPI the cap
        // uses.
        const QFontMetricsF metrics(DesignFonts::font(9.5, FontWeight::semibold, FontDesign::monospaced, cap));
        // 5 points on either side, 1.5 above and below, rounded up to whole points.
        const double padX = cap.sizeHint().width() - metrics.horizontalAdvance(label);
        const double padY = cap.sizeHint().height() - metrics.height();
        EXPECT_GE(padX, 10) << label.toStdString();
        // Rounding up adds less than one point: a label 30.4 wide needs 40.4, becomes 41, and
        // leaves 10.6 of padding.
        EXPECT_LT(padX, 11) << label.toStdString();
        EXPECT_GE(padY, 3) << label.toStdString();
        EXPECT_LT(padY, 4) << label.toStdString();
    }
}

TEST(KeycapBadgeTest, AProminentCapIsAWhiteGlass)
{
    KeycapBadge prominent(QStringLiteral("T"), true, ColorScheme::light);
    const QImage image = test::render(prominent, QSize(40, 16), QColor(0, 0, 200));
    // x = 4 lies within the 5-point side padding, clear of the letter. The blend is about (46, 46,
    // 210).
    EXPECT_TRUE(
        test::colorNear(image.pixelColor(4, 8), test::over(QColor::fromRgbF(1, 1, 1, 0.18f), QColor(0, 0, 200))));
}

TEST(CorvellaEmblemBadgeTest, TheGridMarkFillsTheInsetSquare)
{
    const std::vector<QRectF> cells = CorvellaEmblemBadge::gridCells(QRectF(0, 0, 100, 100));
    ASSERT_EQ(cells.size(), 6u);
    // Inset 22 on each side: a 56-point square, three columns and two rows 1.8 apart.
    const double width = (56 - 2 * 1.8) / 3;
    // Cells come out about 17.47 wide and 27.1 high.
    const double height = (56 - 1.8) / 2;
    EXPECT_EQ(cells[0], QRectF(22, 22, width, height));
    // Cells run row by row, so index 2 ends the first row and index 5 the second; both end at x =
    // 78. QRectF compares approximately, which absorbs floating-point noise.
    EXPECT_EQ(cells[2], QRectF(22 + 2 * (width + 1.8), 22, width, height));
    EXPECT_EQ(cells[5], QRectF(22 + 2 * (width + 1.8), 22 + height + 1.8, width, height));
}

TEST(CorvellaEmblemBadgeTest, TheFirstCellIsBrightWhiteAndTheRestDimmed)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // The alpha check on the corner below relies on this transparent start.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CorvellaEmblemBadge::paint(painter, QRectF(0, 0, 100, 100));
    painter.end();

    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
    // (70, 70) falls in the last cell, which spans about 60.5 to 78 across and 50.9 to 78 down.
    // Red is a good gauge of the white's strength because both brand tones have little of it.
    const QColor dimmed = image.pixelColor(70, 70);
    EXPECT_LT(dimmed.red(), 250);
    EXPECT_GT(dimmed.red(), 190);
    // The gradient runs from the brand base at the top-left to the deep tone.
    EXPECT_TRUE(test::colorNear(image.pixelColor(12, 12), CorvellaPalette::brand().base, 6));
    // The tones differ by about 51 levels in green, so a tolerance of 6 allows for the 12-pixel
    // offset and still tells the two ends apart.
    EXPECT_TRUE(test::colorNear(image.pixelColor(88, 88), CorvellaPalette::brand().deep, 6));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // outside the rounded corner
}

TEST(CorvellaHairlineTest, ALineThreeQuartersOfAPointHigh)
{
    CorvellaHairline hairline(ColorScheme::light);
    EXPECT_EQ(hairline.maximumHeight(), 1);

    const QImage image = test::render(hairline, QSize(20, 1), Qt::white);
    // Opacity 0.09 × 0.75 = 0.0675 takes white down to about 238.
    const QColor expected = test::over(QColor::fromRgbF(0, 0, 0, 0.09f * 0.75f), Qt::white);
    EXPECT_TRUE(test::colorNear(image.pixelColor(10, 0), expected));
    EXPECT_EQ(CorvellaHairline::lineColor(ColorScheme::dark), QColor::fromRgbF(1, 1, 1, 0.1f));
}

TEST(CorvellaPopoverBackdropTest, TheGradientRunsCornerToCornerOverTheBase)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const CorvellaPopoverBackdrop::Colors colors = CorvellaPopoverBackdrop::colors(scheme);
        CorvellaPopoverBackdrop backdrop(scheme);
        // A wide frame: the diagonal still ends in the far corner.
        const QImage image = test::render(backdrop, QSize(400, 100), QColor(255, 0, 255));

        // Both corners are compared with the colours from colors(), so this checks the painting,
        // while the literals after the loop check the values.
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
