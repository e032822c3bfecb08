#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPoint>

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
    const double scale = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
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

Config plain(MenuBarIconStyle style)
{
    Config config;
    config.style = style;
    config.showCount = false;
    config.preset = LayoutPreset::grid3x2;
    config.capacity = 6;
    return config;
}

Config blocked(Config config)
{
    config.isTrusted = false;
    return config;
}

// The count text's width as the status font measures it on a default image.
double measuredTextWidth(const QString& text)
{
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font = DesignFonts::font(10, FontWeight::semibold, FontDesign::standard, device);
    return std::ceil(QFontMetricsF(font, &device).horizontalAdvance(text));
}

// The centre of cell 0 of the three-by-two miniature, and of the warning
// badge's dot; the badge sits over cell 2's corner.
constexpr double cell0X = 6.1;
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
    EXPECT_EQ(image.size(), QSize(78, 66));
}

TEST(MenuBarRendererTest, AnImageThatCannotBeMadeIsEmptyAndKeepsItsSizeInPoints)
{
    Config config = plain(MenuBarIconStyle::statusDot);
    for (const double scale : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e7}) {
        config.scale = scale;
        const QImage image = MenuBarRenderer::render(config);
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
    const double countWidth = std::ceil(26 + 4.5 + measuredTextWidth(QStringLiteral("4/6")));
    EXPECT_EQ(MenuBarRenderer::render(counted).width(), static_cast<int>(countWidth) * 2);

    Config zoomedDot = counted;
    zoomedDot.style = MenuBarIconStyle::statusDot;
    zoomedDot.isZoomed = true;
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
    for (int x = 27 * 2; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).alpha() > strongest.alpha()) {
                strongest = image.pixelColor(x, y);
            }
        }
    }
    EXPECT_TRUE(near(strongest, CorvellaPalette::amberLight().nsBase, 12));
    // The centre block of the zoom frame, in the zoom accent.
    EXPECT_TRUE(near(colorAt(image, 13, 11), CorvellaPalette::amberLight().nsBase));
}

TEST(MenuBarRendererTest, LiveGridCellsShowOccupancyFocusAndIntensity)
{
    Config empty = plain(MenuBarIconStyle::liveGrid);
    Config occupied = empty;
    occupied.occupiedCount = 3;
    Config focused = occupied;
    focused.focusedSlotIndex = 0;
    Config focusBeyondOccupied = empty;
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
        {"focused", focused, CorvellaPalette::brand().nsBase},
        {"focus on a free slot", focusBeyondOccupied, grey(1, 0.18)},
        {"manual", manual, grey(1, 0.88 * 0.62)},
        {"blocked", blocked(occupied), grey(1, 0.88 * 0.45)},
        {"light bar", lightBar, grey(0.08, 0.82)},
    };
    for (const auto& row : cases) {
        EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(row.config), cell0X, cell0Y), row.cell0)) << row.name;
    }
}

TEST(MenuBarRendererTest, PlainStylesBrightenOnlyTheFirstOccupiedCell)
{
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
    const QColor crimson = CorvellaPalette::crimson().nsBase;
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::liveGrid))), badgeX, badgeY),
                     crimson));
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::minimal))), badgeX, badgeY),
                     crimson));
    // Not blocked: cell 2 shows through where the badge would be.
    EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(plain(MenuBarIconStyle::liveGrid)), badgeX, badgeY),
                     grey(1, 0.18)));

    // The dot style turns its dot crimson instead of drawing a badge.
    const QImage dot = MenuBarRenderer::render(blocked(plain(MenuBarIconStyle::statusDot)));
    EXPECT_TRUE(near(colorAt(dot, badgeX, badgeY), grey(1, 0.75 * 0.45)));
    EXPECT_TRUE(near(colorAt(dot, 27.3, 11.0), crimson));
}

TEST(MenuBarRendererTest, TheStatusDotFollowsTheState)
{
    Config automatic = plain(MenuBarIconStyle::statusDot);
    Config manual = automatic;
    manual.isAutomatic = false;
    Config zoomed = automatic;
    zoomed.isZoomed = true;
    Config lightManual = manual;
    lightManual.isDarkBar = false;
    const struct {
        const char* name;
        Config config;
        QColor dot;
    } cases[] = {
        {"automatic", automatic, CorvellaPalette::emerald().nsBase},
        {"manual", manual, grey(1, 0.45)},
        {"light manual", lightManual, grey(0, 0.40)},
        {"zoomed", zoomed, CorvellaPalette::amber().nsBase},
    };
    for (const auto& row : cases) {
        EXPECT_TRUE(near(colorAt(MenuBarRenderer::render(row.config), 27.3, 11.0), row.dot)) << row.name;
    }
}

// The tray slot rendition, read at the slot sizes tray hosts give.
constexpr int slotSides[] = {16, 22, 24, 32};

struct SlotCase {
    const char* name;
    Config config;
    bool countsDigits; // the count shows the occupied slots, not "Z"
};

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
            counted.scale = 1;
            Config zoomed = counted;
            zoomed.isZoomed = true;
            Config manual = counted;
            manual.isAutomatic = false;
            manual.preset = LayoutPreset::mainAndStack;
            cases.push_back({"counted", counted, true});
            cases.push_back({"blocked", blocked(counted), true});
            cases.push_back({"zoomed", zoomed, false});
            cases.push_back({"manual", manual, false});
        }
    }
    return cases;
}

bool drawnRow(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) {
            return true;
        }
    }
    return false;
}

// The count's pill: the largest patch of opaque pixels that showing the
// count changes.
std::vector<bool> countPill(const QImage& counted, const QImage& uncounted)
{
    const int width = counted.width();
    const auto index = [width](int x, int y) { return std::size_t(y * width + x); };
    const auto candidate = [&](int x, int y) {
        return counted.valid(x, y) && qAlpha(counted.pixel(x, y)) >= 128 && counted.pixel(x, y) != uncounted.pixel(x, y);
    };
    std::vector<bool> largest(std::size_t(width * counted.height()));
    std::vector<bool> seen(largest.size());
    std::size_t largestSize = 0;
    for (int y = 0; y < counted.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (seen[index(x, y)] || !candidate(x, y)) {
                continue;
            }
            std::vector<bool> patch(largest.size());
            std::size_t size = 0;
            std::vector<QPoint> open{{x, y}};
            seen[index(x, y)] = true;
            while (!open.empty()) {
                const QPoint point = open.back();
                open.pop_back();
                patch[index(point.x(), point.y())] = true;
                ++size;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = point + step;
                    if (candidate(next.x(), next.y()) && !seen[index(next.x(), next.y())]) {
                        seen[index(next.x(), next.y())] = true;
                        open.push_back(next);
                    }
                }
            }
            if (size > largestSize) {
                largestSize = size;
                largest = patch;
            }
        }
    }
    return largest;
}

// The height in pixels of the count's glyphs. They are cut out of the count
// pill, so they are the transparent pixels that, looking left, right, up and
// down, first meet the pill.
int countGlyphHeight(const QImage& counted, const QImage& uncounted)
{
    const std::vector<bool> pill = countPill(counted, uncounted);
    const auto opaque = [&](int x, int y) { return qAlpha(counted.pixel(x, y)) >= 128; };
    const auto firstOpaqueIsThePill = [&](int x, int y, int dx, int dy) {
        for (x += dx, y += dy; counted.valid(x, y); x += dx, y += dy) {
            if (opaque(x, y)) {
                return bool(pill[std::size_t(y * counted.width() + x)]);
            }
        }
        return false;
    };
    int top = counted.height();
    int bottom = -1;
    for (int y = 0; y < counted.height(); ++y) {
        for (int x = 0; x < counted.width(); ++x) {
            if (!opaque(x, y) && firstOpaqueIsThePill(x, y, -1, 0) && firstOpaqueIsThePill(x, y, 1, 0) &&
                firstOpaqueIsThePill(x, y, 0, -1) && firstOpaqueIsThePill(x, y, 0, 1)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

TEST(MenuBarSlotImageTest, EveryStyleFillsTheSlotsHeightAndKeepsItsCountAThirdOfTheSlotHigh)
{
    for (const SlotCase& row : slotCases()) {
        for (const int side : slotSides) {
            const std::string where = std::string(row.name) + " " + (row.config.isDarkBar ? "dark" : "light") +
                " style " + std::to_string(int(row.config.style)) + " in " + std::to_string(side);
            const QImage counted = MenuBarRenderer::renderForSlot(row.config, side);
            ASSERT_EQ(counted.size(), QSize(side, side)) << where;
            EXPECT_TRUE(drawnRow(counted, 0)) << where;
            EXPECT_TRUE(drawnRow(counted, side - 1)) << where;

            Config withoutCount = row.config;
            withoutCount.showCount = false;
            const QImage uncounted = MenuBarRenderer::renderForSlot(withoutCount, side);
            EXPECT_TRUE(drawnRow(uncounted, 0)) << where;
            EXPECT_TRUE(drawnRow(uncounted, side - 1)) << where;
            if (row.countsDigits) {
                EXPECT_GE(3 * countGlyphHeight(counted, uncounted), side) << where;
            }
        }
    }
}

TEST(MenuBarSlotImageTest, CellsSitOnWholePixelsWithClearGapsBetween)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    config.occupiedCount = 6;
    config.scale = 1;
    for (const int side : slotSides) {
        const QImage image = MenuBarRenderer::renderForSlot(config, side);
        // Down the middle of the top row of cells: two gaps, each a whole
        // transparent column, and cells drawn fully opaque beside them.
        const int y = side / 4;
        int gaps = 0;
        for (int x = 1; x < side - 1; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 0 && qAlpha(image.pixel(x - 1, y)) > 0) {
                ++gaps;
            }
            EXPECT_TRUE(alpha == 0 || alpha >= qAlpha(image.pixel(side / 2, 1))) << side << " at " << x;
        }
        EXPECT_EQ(gaps, 2) << side;
    }
}

TEST(MenuBarSlotImageTest, ASlotImageThatCannotBeMadeIsEmptyInTheSlotsSize)
{
    Config config = plain(MenuBarIconStyle::liveGrid);
    config.scale = std::nan("");
    const QImage image = MenuBarRenderer::renderForSlot(config, 22);
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(22, 22));
    EXPECT_EQ(qAlpha(image.pixel(11, 11)), 0);
}

class MenuBarTooltipTest : public ::testing::Test {
protected:
    MenuBarTooltipTest()
    {
        store.setActiveDisplay(DisplayInfo{.id = 1, .name = "Built-in"});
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
    store.setZoomedWindowID(7);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Window zoomed (Ctrl+Alt+Z to restore)");
    store.setActiveDisplay(std::nullopt);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 Selected display is disconnected");
    store.setIsTrusted(false);
    EXPECT_EQ(MenuBarRenderer::tooltip(store), "Corvella \u2014 EWMH window manager required");
}

} // namespace
} // namespace corvella
