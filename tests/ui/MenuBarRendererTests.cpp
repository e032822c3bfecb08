/*
 * Renders the status picture from a Config and checks it by size and by sampled pixels, in two
 * forms: a wide image 22 points high, and a square one for a tray slot. The tests start from
 * plain(), change the fields under study and compare colours at fixed points of the three-by-two
 * miniature. The slot tests run over a shared table of configurations and measure whole areas of
 * drawn pixels instead. The last tests read the tooltip text, which comes from a store and not
 * from a Config.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/CorvellaStore.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/MenuBarRenderer.h"

namespace corvella {
namespace {

using Config = MenuBarRenderer::Config;

// Unpremultiplied colour of the pixel under a point of the status image.
QColor colorAt(const QImage& image, double x, double y)
{
    // Points become pixels by the image's own ratio, cut to whole numbers: at 2 pixels per point,
    // (6.1, 7.2) reads pixel (12, 14).
    const double scale = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    // Alpha is compared like the colour channels, as many expected values differ only in opacity.
    // The tolerance counts steps of 255 and absorbs the rounding of blending and premultiplied
    // storage.
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance &&
                       std::abs(actual.green() - expected.green()) <= tolerance &&
                       std::abs(actual.blue() - expected.blue()) <= tolerance &&
                       std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (close) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual.name(QColor::HexArgb).toStdString() << ", expected "
                                         << expected.name(QColor::HexArgb).toStdString();
}

QColor grey(double white, double alpha) { return QColor::fromRgbF(float(white), float(white), float(white), float(alpha)); }

// Fields not set here keep their defaults, and the expected values lean on them: two pixels per
// point, a dark bar, automatic mode, trusted, not zoomed and nothing occupied. The preset must
// stay three by two, or the sampling points below no longer hit their cells.
Config plain(MenuBarIconStyle style)
{
    Config config;
    config.style = style;
    config.showCount = false;
    config.preset = LayoutPreset::grid3x2;
    config.capacity = 6;
    return config;
}

// Works on its own copy, so the caller's configuration stays trusted and can be used again.
Config blocked(Config config)
{
    config.isTrusted = false;
    return config;
}

// The count text's width as the status font measures it on a default image.
double measuredTextWidth(const QString& text)
{
    // The font and its metrics are both tied to an image, so the width does not depend on the
    // resolution of a screen.
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font = DesignFonts::font(10, FontWeight::semibold, FontDesign::standard, device);
    return std::ceil(QFontMetricsF(font, &device).horizontalAdvance(text));
}

// The centre of cell 0 of the three-by-two miniature, and of the warning
// badge's dot; the badge sits over cell 2's corner.
constexpr double cell0X = 6.1;
// These are points, not pixels, and colorAt() scales them. One cell further right is 6.87 more, so
// cell 2 is centred near 19.84 and the badge lies up and to the right of that.
constexpr double cell0Y = 7.2;
constexpr double badgeX = 21.7;
constexpr double badgeY = 5.25;

TEST(MenuBarRendererTest, FixedWidthsAtScaleTwo)
{
    const struct {
        const char* name;
        Config config;
        int widthPoints;
    } cases[] = {
        {"live grid", plain(MenuBarIconStyle::liveGrid), 26},
        {"live grid blocked", blocked(plain(MenuBarIconStyle::liveGrid)), 28},
        {"minimal", plain(MenuBarIconStyle::minimal), 26},
        {"minimal without display", [] {
             // A lambda called on the spot lets this row change one field inside the table.
             Config config = plain(MenuBarIconStyle::minimal);
             config.displayConnected = false;
             return config;
         }(), 28},
        {"status dot", plain(MenuBarIconStyle::statusDot), 33},
        {"status dot blocked", blocked(plain(MenuBarIconStyle::statusDot)), 35},
    };
    for (const auto& row : cases) {
        const QImage image = MenuBarRenderer::render(row.config);
        EXPECT_EQ(image.width(), row.widthPoints * 2) << row.name;
        EXPECT_EQ(image.height(), 44) << row.name;
        EXPECT_EQ(image.devicePixelRatio(), 2.0) << row.name;
    }
}

TEST(MenuBarRendererTest, AScaleOfThreeGivesThreePixelsPerPoint)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    config.scale = 3;
    const QImage image = MenuBarRenderer::render(config);
    // 26 × 3 and 22 × 3.
    EXPECT_EQ(image.size(), QSize(78, 66));
}

TEST(MenuBarRendererTest, AnImageThatCannotBeMadeIsEmptyAndKeepsItsSizeInPoints)
{
    Config config = plain(MenuBarIconStyle::statusDot);
    // Besides zero, a negative number and values that are not finite, 1e7 is an ordinary number
    // whose image would be 330 million by 220 million pixels.
    for (const double scale : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e7}) {
        config.scale = scale;
        const QImage image = MenuBarRenderer::render(config);
        // An ASSERT, because the pixel loops below would run zero times on a null image and prove
        // nothing.
        ASSERT_FALSE(image.isNull()) << scale;
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(33, 22)) << scale;
        bool anythingDrawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                anythingDrawn = anythingDrawn || qAlpha(image.pixel(x, y)) != 0;
            }
        }
        EXPECT_FALSE(anythingDrawn) << scale;
    }
}

TEST(MenuBarRendererTest, TheCountWidensTheImageByItsMeasuredWidth)
{
    Config counted = plain(MenuBarIconStyle::liveGrid);
    counted.showCount = true;
    counted.occupiedCount = 4;
    // The sum is rounded up once, in points, and then doubled: a text of 17 would give 47.5, so 48
    // points and 96 pixels.
    const double countWidth = std::ceil(26 + 4.5 + measuredTextWidth(QStringLiteral("4/6")));
    EXPECT_EQ(MenuBarRenderer::render(counted).width(), static_cast<int>(countWidth) * 2);

    Config zoomedDot = counted;
    zoomedDot.style = MenuBarIconStyle::statusDot;
    zoomedDot.isZoomed = true;
    // While zoomed the text is a single Z in place of the count, even with four slots occupied.
    // The dot's 6.5 points come before the gap of 4.5.
    const double zoomWidth = std::ceil(26 + 6.5 + 4.5 + measuredTextWidth(QStringLiteral("Z")));
    EXPECT_EQ(MenuBarRenderer::render(zoomedDot).width(), static_cast<int>(zoomWidth) * 2);
}

TEST(MenuBarRendererTest, TheZoomCountIsAnAmberZBesideTheFrame)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    config.showCount = true;
    config.isZoomed = true;
    config.isDarkBar = false;
    const QImage image = MenuBarRenderer::render(config);

    // The most opaque pixel of the text is the text colour.
    QColor strongest(Qt::transparent);
    // The scan begins one point past the 26-point frame, so only the text is read. Its smoothed
    // edges are partly transparent, which is why the most opaque pixel stands for the text colour,
    // and why the tolerance is wider than usual.
    for (int x = 27 * 2; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).alpha() > strongest.alpha()) {
                strongest = image.pixelColor(x, y);
            }
        }
    }
    EXPECT_TRUE(near(strongest, CorvellaPalette::amberLight().base, 12));
    // The centre block of the zoom frame, in the zoom accent.
    EXPECT_TRUE(near(colorAt(image, 13, 11), CorvellaPalette::amberLight().base));
}

TEST(MenuBarRendererTest, LiveGridCellsShowOccupancyFocusAndIntensity)
{
    Config empty = plain(MenuBarIconStyle::liveGrid);
    Config occupied = empty;
    occupied.occupiedCount = 3;
    Config focused = occupied;
    focused.focusedSlotIndex = 0;
    Config focusBeyondOccupied = empty;
    // Nothing is occupied here, so slot 0 is free although it has the focus, and its cell must
    // keep the faint 0.18 of an empty one.
    focusBeyondOccupied.focusedSlotIndex = 0;
    Config manual = occupied;
    manual.isAutomatic = false;
    Config lightBar = occupied;
    lightBar.isDarkBar = false;
    const struct {
        const char* name;
        Config config;
        QColor cell0;
    } cases[] = {
        {"empty", empty, grey(1, 0.18)},
        {"occupied", occupied, grey(1, 0.88)},
        {"focused", focused, CorvellaPalette::brand().base},
        {"focus on a free slot", focusBeyondOccupied, grey(1, 0.18)},
        {"manual", manual, grey(1, 0.88 * 0.62)},
        {"blocked", blocked(occupied), grey(1, 0.88 * 0.45)},
        {"light bar", lightBar, grey(0.08, 0.82)},
    };
    // Modes dim by multiplying: an occupied cell at 0.88 has an alpha of about 224 of 255, which
    // falls to 139 in manual mode (× 0.62) and to 101 when blocked (× 0.45).
    for (const auto& row : cases) {
        EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(row.config), cell0X, cell0Y), row.cell0)) << row.name;
    }
}

TEST(MenuBarRendererTest, PlainStylesBrightenOnlyTheFirstOccupiedCell)
{
    // Two slots are occupied and the second has the focus, so cell 1 would differ from the
    // expected 0.75 if either fact counted in this style.
    Config some = plain(MenuBarIconStyle::minimal);
    some.occupiedCount = 2;
    some.focusedSlotIndex = 1;
    const QImage image = MenuBarRenderer::render(some);
    EXPECT_TRUE(near(colorAt(image, cell0X, cell0Y), grey(1, 0.88)));
    // Cell 1 is occupied but not first; the focus changes nothing.
    EXPECT_TRUE(near(colorAt(image, cell0X + 6.87, cell0Y), grey(1, 0.75)));

    // With nothing occupied every cell is dimmed, none outlined.
    const QImage none = MenuBarRenderer::render(plain(MenuBarIconStyle::statusDot));
    EXPECT_TRUE(near(colorAt(none, cell0X, cell0Y), grey(1, 0.75)));
}

TEST(MenuBarRendererTest, TheWarningBadgeAppearsOnlyWhenBlockedAndNeverWithTheDot)
{
    const QColor crimson = CorvellaPalette::crimson().base;
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::liveGrid))), badgeX, badgeY),
                     crimson));
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::minimal))), badgeX, badgeY),
                     crimson));
    // Not blocked: cell 2 shows through where the badge would be.
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(plain(MenuBarIconStyle::liveGrid)), badgeX, badgeY),
                     grey(1, 0.18)));

    // The dot style turns its dot crimson instead of drawing a badge.
    const QImage dot = MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::statusDot)));
    // The point where the other styles have their badge shows the plain cell, dimmed to 0.75 ×
    // 0.45, about 0.34.
    EXPECT_TRUE(near(colorAt(dot, badgeX, badgeY), grey(1, 0.75 * 0.45)));
    EXPECT_TRUE(near(colorAt(dot, 27.3, 11.0), crimson));
}

TEST(MenuBarRendererTest, TheStatusDotFollowsTheState)
{
    Config automatic = plain(MenuBarIconStyle::statusDot);
    Config manual = automatic;
    manual.isAutomatic = false;
    Config zoomed = automatic;
    // Automatic mode is still on in this case, so the amber expected below shows that the zoom
    // outranks it.
    zoomed.isZoomed = true;
    Config lightManual = manual;
    lightManual.isDarkBar = false;
    const struct {
        const char* name;
        Config config;
        QColor dot;
    } cases[] = {
        {"automatic", automatic, CorvellaPalette::emerald().base},
        {"manual", manual, grey(1, 0.45)},
        {"light manual", lightManual, grey(0, 0.40)},
        {"zoomed", zoomed, CorvellaPalette::amber().base},
    };
    for (const auto& row : cases) {
        EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(row.config), 27.3, 11.0), row.dot)) << row.name;
    }
}

// The tray slot rendition, read at the slot sizes tray hosts give.
constexpr int slotSides[] = {16, 22, 24, 32};
// Below this many pixels the count is left to the tool tip.
constexpr int smallestCountedSide = 22;

struct SlotCase {
    const char* name;
    Config config;
};

// Three styles, two bar darknesses and five states make 30 configurations. Both the manual and the
// uncounted state also change the preset, so that grids of other shapes are covered.
std::vector<SlotCase> slotCases()
{
    std::vector<SlotCase> cases;
    for (const MenuBarIconStyle style : {MenuBarIconStyle::liveGrid, MenuBarIconStyle::statusDot,
                                         MenuBarIconStyle::minimal}) {
        for (const bool dark : {true, false}) {
            Config counted = plain(style);
            counted.showCount = true;
            counted.occupiedCount = 4;
            counted.isDarkBar = dark;
            // At one pixel per point a slot's side in points is its side in pixels, so the tests
            // can compare image sizes with `side` directly.
            counted.scale = 1;
            Config zoomed = counted;
            zoomed.isZoomed = true;
            Config manual = counted;
            manual.isAutomatic = false;
            manual.preset = LayoutPreset::mainAndStack;
            Config uncounted = counted;
            uncounted.showCount = false;
            uncounted.preset = LayoutPreset::grid2x2;
            cases.push_back({"counted", counted});
            cases.push_back({"blocked", blocked(counted)});
            cases.push_back({"zoomed", zoomed});
            cases.push_back({"manual", manual});
            cases.push_back({"uncounted", uncounted});
        }
    }
    return cases;
}

std::string describe(const SlotCase& row, int side)
{
    return std::string(row.name) + (row.config.isDarkBar ? " dark" : " light") + " style " +
        std::to_string(int(row.config.style)) + " in " + std::to_string(side);
}

// The smallest rectangle holding every pixel drawn.
QRect drawnBounds(const QImage& image)
{
    // A null rectangle united with another gives that other one, so the first drawn pixel sets the
    // bounds. If nothing is drawn the result stays null, with a top of 0 and a bottom of -1.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The bounds of each patch of drawn pixels that touch side by side, from
// the top-left.
std::vector<QRect> drawnPatches(const QImage& image)
{
    // The valid() check comes first because the fill below also asks about neighbours beyond the
    // image's edge.
    const auto drawn = [&](QPoint point) { return image.valid(point) && qAlpha(image.pixel(point)) > 0; };
    std::vector<bool> seen(std::size_t(image.width() * image.height()));
    const auto mark = [&](QPoint point) {
        // For a vector<bool>, `auto` gives a proxy that refers to the stored bit, so setting
        // `flag` marks the point in `seen`. With a vector of char it would be a copy, no point
        // would stay marked and the fill would not end. The old value has to be read before it is
        // overwritten.
        auto flag = seen[std::size_t(point.y() * image.width() + point.x())];
        const bool wasSeen = flag;
        flag = true;
        return !wasSeen;
    };
    std::vector<QRect> patches;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // drawn() has to stand before mark(), so that blank pixels are skipped unmarked. A
            // pixel already reached by an earlier patch fails mark() and starts no second one.
            if (!drawn({x, y}) || !mark({x, y})) {
                continue;
            }
            QRect bounds;
            // A flood fill with its own stack. Points are marked when pushed and not when popped,
            // so none is pushed twice. Patches that touch only at a corner stay separate, as just
            // the four side neighbours are followed.
            std::vector<QPoint> open{{x, y}};
            while (!open.empty()) {
                const QPoint point = open.back();
                open.pop_back();
                bounds |= QRect(point, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    if (drawn(point + step) && mark(point + step)) {
                        open.push_back(point + step);
                    }
                }
            }
            patches.push_back(bounds);
        }
    }
    return patches;
}

// With the count on its line under the grid the picture is as high as the
// slot; without it, the grid is as wide as the slot.
TEST(MenuBarSlotImageTest, EveryStyleFillsTheSlotsHeightWithTheCountAndItsWidthWithout)
{
    for (const SlotCase& row : slotCases()) {
        for (const int side : slotSides) {
            const QImage image = MenuBarRenderer::renderForSlot(row.config, side);
            ASSERT_EQ(image.size(), QSize(side, side)) << describe(row, side);
            const QRect drawn = drawnBounds(image);
            // The other branch takes configurations without a count and also those whose slot is
            // too small for one, such as 16 pixels: in both the grid has the slot to itself.
            if (row.config.showCount && side >= smallestCountedSide) {
                EXPECT_EQ(drawn.top(), 0) << describe(row, side);
                // QRect's bottom() is the last row inside the rectangle, so a full 22-pixel slot
                // ends at 21.
                EXPECT_EQ(drawn.bottom(), side - 1) << describe(row, side);
            } else {
                EXPECT_GE(drawn.width(), side - 2) << describe(row, side);
            }
        }
    }
}

TEST(MenuBarSlotImageTest, TheCellsAreSquareOnWholePixelsAndTheCountIsReadableUnderThemOrLeftOut)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    // With all six slots occupied and none focused the cells share one fill, so they can be
    // compared with each other.
    config.occupiedCount = 6;
    config.scale = 1;
    // 20: the slot of a 22-pixel XEmbed tray that keeps two pixels for itself.
    for (const int side : {16, 20, 22, 24, 32}) {
        for (const bool showCount : {false, true}) {
            config.showCount = showCount;
            const std::string where = std::to_string(side) + (showCount ? " with the count" : "");
            const QImage image = MenuBarRenderer::renderForSlot(config, side);
            const std::vector<QRect> patches = drawnPatches(image);
            // An ASSERT, as taking the first six patches below would run past the end of a shorter
            // list.
            ASSERT_GE(patches.size(), 6u) << where;
            // The six cells come first, row by row; the count's glyphs follow.
            const std::vector<QRect> cells(patches.begin(), patches.begin() + 6);
            for (const QRect& cell : cells) {
                EXPECT_EQ(cell.size(), cells.front().size()) << where;
                EXPECT_EQ(cell.width(), cell.height()) << where;
                // On whole pixels: the middle of the cell's edge is nearly as
                // solid as its centre (the corners' curves start there), not
                // half covered.
                const QPoint middle = cell.center();
                const int solid = qAlpha(image.pixel(middle));
                // The edge needs nine tenths of the centre's alpha, written without fractions: for
                // a centre of 224 that is 202 or more, while a half-covered edge of 112 fails.
                EXPECT_GE(10 * qAlpha(image.pixel(cell.left(), middle.y())), 9 * solid) << where;
                EXPECT_GE(10 * qAlpha(image.pixel(middle.x(), cell.bottom())), 9 * solid) << where;
            }
            QRect count;
            for (auto glyph = patches.begin() + 6; glyph != patches.end(); ++glyph) {
                count |= *glyph;
            }
            if (showCount && side >= smallestCountedSide) {
                EXPECT_GT(count.top(), cells.back().bottom()) << where;
                // The count must be at least three tenths of the slot high: 7 pixels in a slot of
                // 22, 10 in one of 32.
                EXPECT_GE(10 * count.height(), 3 * side) << where;
            } else {
                EXPECT_TRUE(count.isEmpty()) << where;
            }
        }
    }
}

// A tray of 22 points on a screen of 2 pixels per point gets the picture of
// a 44-pixel slot, not a 22-pixel one enlarged.
TEST(MenuBarSlotImageTest, ASlotOfSoManyPixelsLooksTheSameAtEveryScale)
{
    for (const SlotCase& row : slotCases()) {
        // At 2 pixels per point these are slots of 22, 32 and 44 pixels. The 11-point slot must
        // therefore show the count, although 11 is below the limit, because the limit is in
        // pixels.
        for (const int side : {11, 16, 22}) {
            Config doubled = row.config;
            doubled.scale = 2;
            QImage atTwo = MenuBarRenderer::renderForSlot(doubled, side);
            EXPECT_EQ(atTwo.devicePixelRatio(), 2.0);
            atTwo.setDevicePixelRatio(1);
            EXPECT_EQ(atTwo, MenuBarRenderer::renderForSlot(row.config, 2 * side)) << describe(row, side);
        }
    }
}

// How many pixels of `image` laid on a tray of `tray` stand out from it.
int pixelsStandingOut(const QImage& image, QColor tray)
{
    // The picture is judged as it is seen, so it is first blended onto an opaque image filled with
    // the tray's colour.
    QImage shown(image.size(), QImage::Format_RGB32);
    shown.fill(tray);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&shown);
        painter.drawImage(0, 0, image);
    }
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // A difference of 0.3 in lightness counts as visible: on black, white at 0.75 stands
            // out, while the 0.18 of an empty cell does not.
            count += std::abs(shown.pixelColor(x, y).lightnessF() - tray.lightnessF()) >= 0.3 ? 1 : 0;
        }
    }
    return count;
}

// The rendition drawn for the other darkness shows hardly more than its
// coloured cells and dots: a sixth of what the right one shows. A blocked
// grid is left out: it is drawn faint on purpose, and its red dot tells.
TEST(MenuBarSlotImageTest, TheRenditionForAnyTrayStandsOutOnDarkAndLightTraysAlike)
{
    const QColor trays[] = {Qt::black, QColor(0x2B, 0x2E, 0x36), QColor(0xDC, 0xDC, 0xDC), Qt::white};
    for (const SlotCase& row : slotCases()) {
        if (std::string(row.name) == "blocked") {
            continue;
        }
        for (const int side : slotSides) {
            Config config = row.config;
            config.isDarkBar = false;
            const QImage anyTray = MenuBarRenderer::renderForSlotOnAnyBar(config, side);
            config.isDarkBar = true;
            EXPECT_EQ(anyTray, MenuBarRenderer::renderForSlotOnAnyBar(config, side)) << "the darkness is not read";
            for (const QColor& tray : trays) {
                // The dark grey has a lightness of about 0.19 and the light one about 0.86, so
                // each tray is compared with the rendition meant for its side of one half.
                config.isDarkBar = tray.lightnessF() < 0.5;
                const QImage forThisTray = MenuBarRenderer::renderForSlot(config, side);
                // More than a third of the fitting rendition's visible pixels are required. A
                // picture for the wrong darkness, at a sixth, would reach only half of that.
                EXPECT_GT(3 * pixelsStandingOut(anyTray, tray), pixelsStandingOut(forThisTray, tray))
                    << describe(row, side) << " on " << tray.name().toStdString();
            }
        }
    }
}

TEST(MenuBarSlotImageTest, ASlotImageThatCannotBeMadeIsEmptyInTheSlotsSize)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    config.scale = std::nan("");
    const QImage image = MenuBarRenderer::renderForSlot(config, 22);
    // The size is compared in points, so the test does not depend on the pixel ratio the empty
    // image carries.
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(22, 22));
    EXPECT_EQ(qAlpha(image.pixel(11, 11)), 0);
}

class MenuBarTooltipTest : public ::testing::Test {
protected:
    MenuBarTooltipTest()
    {
        store.setActiveDisplay(DisplayInfo{.id = 1, .name = "Built-in"});
        // Two slots give the 2 in the counts below, and the preset gives the number after it: 6
        // for the adaptive grid, 4 for two by two.
        store.setSlots({SlotSnapshot{.id = 1, .slotNumber = 1}, SlotSnapshot{.id = 2, .slotNumber = 2}});
    }

    CorvellaStore store;
};

TEST_F(MenuBarTooltipTest, NamesTheModePresetCountAndDisplay)
{
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Auto \u00B7 Adaptive Grid (2/6) on Built-in");
    store.setIsAutomatic(false);
    store.setLayoutPreset(LayoutPreset::grid2x2);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Manual \u00B7 Grid (2\u00D72) (2/4) on Built-in");
}

TEST_F(MenuBarTooltipTest, TrustComesBeforeTheDisplayAndBothBeforeTheZoom)
{
    // The states pile up and none is taken back. When the display goes the window is still zoomed,
    // and when trust goes both other conditions still hold, so each new text shows what outranks
    // the ones before it.
    store.setZoomedWindowID(7);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Window zoomed (Ctrl+Alt+Z to restore)");
    store.setActiveDisplay(std::nullopt);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Selected display is disconnected");
    store.setIsTrusted(false);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 EWMH window manager required");
}

} // namespace
} // namespace corvella
