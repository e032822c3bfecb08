/*
 * Checks the miniature of a window layout at three levels: the cell rectangles computed for a
 * canvas, the colours chosen for them, and the pixels of the drawn widget. The geometry and colour
 * tests call static functions and need no widget. The drawing tests render one and sample points
 * whose place follows from that geometry, so a change to gaps or proportions also moves what they
 * should hit.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "DesignTestSupport.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/LayoutSchematicGlyph.h"
#include "ui/design/SystemColors.h"

namespace corvella {
namespace {

// Order matters, as cells are compared index by index. The size check is an ASSERT because it
// leaves this helper at once, before a shorter list could be read past its end.
void expectCells(const std::vector<QRectF>& actual, const std::vector<QRectF>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(actual[index].x(), expected[index].x(), 0.01);
        EXPECT_NEAR(actual[index].y(), expected[index].y(), 0.01);
        EXPECT_NEAR(actual[index].width(), expected[index].width(), 0.01);
        EXPECT_NEAR(actual[index].height(), expected[index].height(), 0.01);
    }
}

TEST(LayoutSchematicGlyphTest, CellsOfEveryPresetAtTheStandardSize)
{
    // The canvas is 28 × 18 with gaps of 2: two columns are (28 - 2) / 2 = 13 wide, three are (28
    // - 4) / 3 = 8, and two rows are (18 - 2) / 2 = 8 high. The main cell takes 0.56 of the 26
    // left beside its gap, 14.56, and three stacked cells share 18 - 4 = 14.
    const QSizeF size = LayoutSchematicGlyph::canvasSize;
    const struct {
        LayoutPreset preset;
        std::vector<QRectF> cells;
    } cases[] = {
        // Two over three; slot 1 is the top-left cell.
        {LayoutPreset::adaptiveGrid, {{0, 0, 13, 8}, {15, 0, 13, 8}, {0, 10, 8, 8}, {10, 10, 8, 8}, {20, 10, 8, 8}}},
        {LayoutPreset::grid3x2,
         {{0, 0, 8, 8}, {10, 0, 8, 8}, {20, 0, 8, 8}, {0, 10, 8, 8}, {10, 10, 8, 8}, {20, 10, 8, 8}}},
        {LayoutPreset::grid2x2, {{0, 0, 13, 8}, {15, 0, 13, 8}, {0, 10, 13, 8}, {15, 10, 13, 8}}},
        // Slot 1 is the tall main cell.
        {LayoutPreset::mainAndStack,
         {{0, 0, 14.56, 18},
          {16.56, 0, 11.44, 14.0 / 3},
          {16.56, 14.0 / 3 + 2, 11.44, 14.0 / 3},
          {16.56, 2 * (14.0 / 3 + 2), 11.44, 14.0 / 3}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(rawValue(row.preset)));
        expectCells(LayoutSchematicGlyph::cells(row.preset, size), row.cells);
    }
}

TEST(LayoutSchematicGlyphTest, CellsFollowTheCanvasSize)
{
    // Gaps stay 2 whatever the size; the cells take the rest.
    expectCells(LayoutSchematicGlyph::cells(LayoutPreset::grid2x2, QSizeF(42, 22)),
                {{0, 0, 20, 10}, {22, 0, 20, 10}, {0, 12, 20, 10}, {22, 12, 20, 10}});
}

TEST(LayoutSchematicGlyphTest, ColoursBySelectionAndScheme)
{
    using Colors = LayoutSchematicGlyph::CellColors;
    const Colors selectedDark = LayoutSchematicGlyph::cellColors(true, ColorScheme::dark);
    const Colors selectedLight = LayoutSchematicGlyph::cellColors(true, ColorScheme::light);
    const Colors plainDark = LayoutSchematicGlyph::cellColors(false, ColorScheme::dark);
    const Colors plainLight = LayoutSchematicGlyph::cellColors(false, ColorScheme::light);

    EXPECT_EQ(selectedDark.first, CorvellaPalette::brand().base);
    // rgb() leaves the opacity out, so the hue is compared here and the alpha on its own below.
    EXPECT_EQ(selectedDark.other.rgb(), CorvellaPalette::brand().base.rgb());
    EXPECT_NEAR(selectedDark.other.alphaF(), 0.42, 0.001);
    EXPECT_EQ(selectedLight.first, CorvellaPalette::brandLight().base);
    EXPECT_NEAR(selectedLight.other.alphaF(), 0.32, 0.001);

    const QColor darkPrimary = SystemColors::primary(ColorScheme::dark);
    const QColor lightPrimary = SystemColors::primary(ColorScheme::light);
    EXPECT_EQ(plainDark.first.rgb(), darkPrimary.rgb());
    // The factor multiplies the opacity the primary colour already has, so the expected alpha is a
    // product and not 0.55 itself.
    EXPECT_NEAR(plainDark.first.alphaF(), darkPrimary.alphaF() * 0.55, 0.001);
    EXPECT_NEAR(plainDark.other.alphaF(), darkPrimary.alphaF() * 0.22, 0.001);
    EXPECT_EQ(plainLight.first.rgb(), lightPrimary.rgb());
    EXPECT_NEAR(plainLight.first.alphaF(), lightPrimary.alphaF() * 0.45, 0.001);
    EXPECT_NEAR(plainLight.other.alphaF(), lightPrimary.alphaF() * 0.16, 0.001);
}

TEST(LayoutSchematicGlyphTest, ALargerWidgetCentresTheDrawingUnscaled)
{
    LayoutSchematicGlyph glyph(LayoutPreset::mainAndStack, true, ColorScheme::dark);
    EXPECT_EQ(glyph.sizeHint(), QSize(28, 18));

    // 48 × 38: the canvas sits at (10, 10).
    const QImage image = test::render(glyph, QSize(48, 38));
    EXPECT_TRUE(test::colorNear(image.pixelColor(17, 19), CorvellaPalette::brand().base)); // main cell
    EXPECT_EQ(image.pixel(8, 19), qRgb(0, 0, 0));                                          // left of the canvas
    // On the canvas this pixel covers 15 to 16 across, wholly inside the gap from 14.56 to 16.56,
    // so no cell edge tints it.
    EXPECT_EQ(image.pixel(25, 19), qRgb(0, 0, 0)); // the gap after the main cell
    EXPECT_TRUE(
        test::colorNear(image.pixelColor(30, 12),
                        test::over(LayoutSchematicGlyph::cellColors(true, ColorScheme::dark).other, Qt::black)));
}

TEST(LayoutSchematicGlyphTest, AScaleEnlargesCellsAndGapsAlike)
{
    // Unlike a larger canvas, which leaves the gaps at 2, the scale doubles them too: 26 + 4 + 26
    // is the 56 expected as width.
    LayoutSchematicGlyph glyph(LayoutPreset::grid2x2, false, ColorScheme::light);
    glyph.setScale(2);
    EXPECT_EQ(glyph.sizeHint(), QSize(56, 36));

    const QImage image = test::render(glyph, QSize(56, 36), Qt::white);
    const QColor first = test::over(LayoutSchematicGlyph::cellColors(false, ColorScheme::light).first, Qt::white);
    EXPECT_TRUE(test::colorNear(image.pixelColor(13, 8), first)); // inside the first cell (0..26 × 0..16)
    EXPECT_EQ(image.pixel(28, 8), qRgb(255, 255, 255));           // the 4-pixel gap (26..30)
    EXPECT_EQ(image.pixel(13, 18), qRgb(255, 255, 255));          // the row gap (16..20)
}

} // namespace
} // namespace corvella
