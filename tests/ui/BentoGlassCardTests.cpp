/*
 * Exercises the glass card in two ways: its static paint routine is sampled pixel by pixel on an
 * in-memory image, and a live card is checked for layout and for ownership of its content.
 * paintCard() lays down an opaque grey first, so test::over() can compute the expected blend. Each
 * sample point isolates one part of the drawing: fill, corner glow or outline.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "DesignTestSupport.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {
namespace {

const QColor surface = QColor(40, 40, 40);

// The card painted on its own (no graphics effect), 300 × 200 over `surface`.
QImage paintCard(const QColor& accent, bool emphasized, ColorScheme scheme)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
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
    // White at 0.9 over grey 40 gives 0.9 × 255 + 0.1 × 40 = 233.5 per channel, against about 51
    // for the dark glass.
    EXPECT_TRUE(test::colorNear(paintCard(accent, false, ColorScheme::light).pixelColor(250, 150),
                                test::over(QColor::fromRgbF(1, 1, 1, 0.9f), surface)));
}

TEST(BentoGlassCardTest, OnlyTheDarkCardGlowsInItsCorner)
{
    const QColor accent = QColor(255, 0, 0);
    const QImage dark = paintCard(accent, false, ColorScheme::dark);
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

    // Row 0, halfway along the top edge, meets the outline without touching the rounded corners.
    const QColor edge = emphasized.pixelColor(150, 0);
    EXPECT_GT(edge.blue(), edge.red() + 60);
    const QColor plainEdge = plain.pixelColor(150, 0);
    EXPECT_LT(std::abs(plainEdge.blue() - plainEdge.red()), 4);
}

TEST(BentoGlassCardTest, TheContentSitsInsideThePadding)
{
    BentoGlassCard card(CorvellaPalette::brand().base, false, 14, ColorScheme::dark);
    auto* content = new QLabel(QStringLiteral("Layouts"));
    card.setContent(content);
    card.resize(300, 120);
    // Qt holds back a hidden widget's resize event until it is shown, so the geometry is read only
    // after this.
    card.show();

    EXPECT_EQ(card.content(), content);
    // 300 - 2 × 14 = 272 wide and 120 - 2 × 14 = 92 high.
    EXPECT_EQ(content->geometry(), QRect(14, 14, 272, 92));

    // Replacing the content deletes the old one.
    QPointer<QLabel> old(content);
    // No event loop runs before the check, so the old label must die inside this call;
    // deleteLater() would leave the pointer set.
    card.setContent(new QLabel(QStringLiteral("Displays")));
    EXPECT_TRUE(old.isNull());
}

} // namespace
} // namespace corvella
