/*
 * Draws the menu bar gallery into an image and checks its size and sampled pixels. Positions are
 * worked out in points and doubled into pixels: one helper gives the top of a strip, another reads
 * the colour at a point. Bars, margins and clock are checked on the sample strips, while the last
 * test draws strips of its own to see how the status image is aligned.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <optional>
#include <vector>

#include "ui/DesignTestSupport.h"
#include "ui/preview/MenuBarGallery.h"

namespace corvella {
namespace {

using test::colorNear;

// The colours the samples are compared with. As bytes, this one is about 20, 23, 31.
const QColor canvasBackground = QColor::fromRgbF(0.08f, 0.09f, 0.12f);
const QColor darkBar = QColor::fromRgbF(0.14f, 0.16f, 0.22f);
const QColor lightBar = QColor::fromRgbF(0.90f, 0.91f, 0.95f);

// The pixel under a point of the canvas, drawn at 2 pixels per point.
QColor colorAt(const QImage& image, double x, double y)
{
    // Point 504.5, for example, is pixel column 1009.
    return image.pixelColor(static_cast<int>(std::floor(x * 2)), static_cast<int>(std::floor(y * 2)));
}

// Strips follow each other every 58 points after a margin of 12, so strip 0 starts at 12 and strip
// 6 at 360.
double stripTop(int index) { return 58.0 * index + 12; }

GalleryStrip strip(StatusImageContent content, bool isDarkBar)
{
    return {QStringLiteral("Strip"), MenuBarRenderer::Config::from(content, isDarkBar, 2)};
}

TEST(MenuBarGalleryTest, ItsHeightGrowsWithTheStripsAtAFixedWidth)
{
    const std::vector<GalleryStrip>& samples = MenuBarGallery::sampleStrips();
    ASSERT_EQ(samples.size(), 7u);
    // Without strips the canvas is 48 pixels high, and each strip adds 116, which is 58 points: 48
    // + 7 × 116 = 860.
    const struct {
        std::size_t strips;
        QSize pixels;
    } cases[] = {{0, {1040, 48}}, {1, {1040, 164}}, {7, {1040, 860}}};
    for (const auto& row : cases) {
        const QImage image = MenuBarGallery::draw(std::span(samples).first(row.strips));
        EXPECT_EQ(image.size(), row.pixels) << row.strips << " strips";
        // At a ratio of 1 the image's size and coordinates are plain pixels, which is why
        // colorAt() doubles the points itself.
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
    }
}

TEST(MenuBarGalleryTest, WithoutStripsItIsPlainBackground)
{
    const QImage image = MenuBarGallery::draw({});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // ASSERT stops at the first wrong pixel; EXPECT could report nearly 50,000 of them
            // (1040 × 48).
            ASSERT_TRUE(colorNear(image.pixelColor(x, y), canvasBackground, 1)) << x << ", " << y;
        }
    }
}

TEST(MenuBarGalleryTest, EachBarLiesInItsStripOnTheCanvasBackground)
{
    const QImage image = MenuBarGallery::draw(MenuBarGallery::sampleStrips());
    for (int index = 0; index < 7; ++index) {
        // The bar starts 20 points into its strip and is 26 high: in strip 0 it runs from 32 to
        // 58, so the samples at 31 and 58.5 fall just outside.
        const double barTop = stripTop(index) + 20;
        const QColor fill = index == 6 ? lightBar : darkBar;
        EXPECT_TRUE(colorNear(colorAt(image, 40, barTop + 13), fill)) << "strip " << index + 1;
        // Just outside the bar's outline on each side.
        EXPECT_TRUE(colorNear(colorAt(image, 40, barTop - 1), canvasBackground)) << "above strip " << index + 1;
        EXPECT_TRUE(colorNear(colorAt(image, 40, barTop + 26.5), canvasBackground)) << "below strip " << index + 1;
        EXPECT_TRUE(colorNear(colorAt(image, 15, barTop + 13), canvasBackground)) << "left of strip " << index + 1;
        EXPECT_TRUE(colorNear(colorAt(image, 504.5, barTop + 13), canvasBackground)) << "right of strip " << index + 1;
    }
    // The last bar ends 24 points above the canvas bottom.
    EXPECT_TRUE(colorNear(colorAt(image, 40, 405), lightBar));
    // The last bar's lower edge is at 12 + 6 × 58 + 20 + 26 = 406, and the canvas is 430 points
    // high.
    EXPECT_TRUE(colorNear(colorAt(image, 40, 407), canvasBackground));
}

// The extreme lightness of the clock's area: right of any status image.
double clockLightness(const QImage& image, double barTop, bool darkest)
{
    // Starts at the opposite end of the scale, so that the first pixel read replaces it.
    double extreme = darkest ? 1 : 0;
    // Steps of half a point visit each pixel of the area once.
    for (double y = barTop; y < barTop + 26; y += 0.5) {
        for (double x = 420; x < 492; x += 0.5) {
            const double lightness = colorAt(image, x, y).lightnessF();
            extreme = darkest ? std::min(extreme, lightness) : std::max(extreme, lightness);
        }
    }
    return extreme;
}

TEST(MenuBarGalleryTest, TheClockIsLightOnDarkBarsAndDarkOnTheLightOne)
{
    const QImage image = MenuBarGallery::draw(MenuBarGallery::sampleStrips());
    // The bars themselves have a lightness of about 0.18 and 0.93, so neither could pass these
    // limits without the clock's text.
    EXPECT_GT(clockLightness(image, stripTop(0) + 20, false), 0.75);
    EXPECT_LT(clockLightness(image, stripTop(6) + 20, true), 0.35);
}

// Where the first ink of the status image lies on the row through its top
// cells, in pixels from the canvas's left edge.
std::optional<int> firstInkColumn(const QImage& image)
{
    // (12 + 20 + 2 + 7.2) × 2 = 82.4, so row 82 is scanned.
    const int row = static_cast<int>(std::floor((stripTop(0) + 20 + 2 + 7.2) * 2));
    // Starts 30 points in, so that the canvas margin left of the bar is not taken for ink.
    for (int x = 60; x < image.width(); ++x) {
        if (!colorNear(image.pixelColor(x, row), darkBar, 12)) {
            return x;
        }
    }
    return std::nullopt;
}

TEST(MenuBarGalleryTest, AWiderStatusImageReachesFurtherLeftWithItsRightEdgeInPlace)
{
    const StatusImageContent narrow{.showCount = false, .preset = LayoutPreset::grid3x2, .occupiedCount = 6,
                                    .capacity = 6};
    // A copy that differs only in showCount, so any extra width comes from the count.
    StatusImageContent wide = narrow;
    wide.showCount = true;
    const GalleryStrip narrowStrip = strip(narrow, true);
    const GalleryStrip wideStrip = strip(wide, true);
    const double extraWidth = MenuBarRenderer::render(wideStrip.config).deviceIndependentSize().width() -
        MenuBarRenderer::render(narrowStrip.config).deviceIndependentSize().width();
    // The shift must be well above the tolerance of one pixel below, or the comparison would prove
    // little.
    ASSERT_GT(extraWidth, 10);

    const auto narrowInk = firstInkColumn(MenuBarGallery::draw(std::span(&narrowStrip, 1)));
    const auto wideInk = firstInkColumn(MenuBarGallery::draw(std::span(&wideStrip, 1)));
    ASSERT_TRUE(narrowInk && wideInk);
    // With the right edge fixed, the left edge moves by the whole extra width, doubled here from
    // points to pixels.
    EXPECT_NEAR(*narrowInk - *wideInk, extraWidth * 2, 1);
}

} // namespace
} // namespace corvella
