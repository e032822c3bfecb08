/*
 * Holds the symbol table against the icon font as it is really installed: a listed name has to
 * lead to its own code point, and the font has to have ink for it. A separate list of names used
 * by the views is looked up in the same table, so dropping an entry a view needs fails here. The
 * last two tests go through the painter instead, drawing on transparent images and counting
 * pixels, which shows where and in what colour a symbol lands.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <set>
#include <string>

#include "ui/design/SystemSymbols.h"

namespace corvella {
namespace {

TEST(SystemSymbolsTest, TheIconFontIsInstalled)
{
    // QFontInfo tells the family the font system settled on, not the one that was asked for. A
    // missing font that was quietly replaced by another therefore fails.
    EXPECT_EQ(QFontInfo(SystemSymbols::font(14, 96.0)).family(), SystemSymbols::fontFamily);
}

TEST(SystemSymbolsTest, EveryListedNameHasItsGlyphInTheFont)
{
    const QFontMetricsF metrics(SystemSymbols::font(14, 96.0));
    std::set<std::string_view> names;
    for (const SystemSymbols::Entry& entry : SystemSymbols::table()) {
        SCOPED_TRACE(std::string(entry.symbolName));
        EXPECT_TRUE(names.insert(entry.symbolName).second) << "listed twice";
        // A wrong glyph ends the test at once, while the other checks let the loop go on to the
        // next entry.
        ASSERT_EQ(SystemSymbols::glyph(entry.symbolName), QString::fromUcs4(&entry.codepoint, 1));
        EXPECT_TRUE(metrics.inFontUcs4(uint(entry.codepoint)));
        // A font can contain a code point whose glyph is blank, so the ink has to have some width
        // too.
        EXPECT_GT(metrics.boundingRect(QString::fromUcs4(&entry.codepoint, 1)).width(), 0);
    }
}

TEST(SystemSymbolsTest, TheViewsSymbolsAreListed)
{
    // The category tiles, the toast's default and the settings sidebar.
    for (const char* name : {"terminal.fill", "sparkles", "chevron.left.forwardslash.chevron.right", "globe",
                             "app.fill", "square.grid.3x2.fill", "macwindow.on.rectangle", "bolt.fill", "pause.fill",
                             "square.grid.3x2", "display.2", "command", "gearshape"}) {
        EXPECT_TRUE(SystemSymbols::glyph(name).has_value()) << name;
    }
}

TEST(SystemSymbolsTest, AnUnknownNameDrawsNothing)
{
    EXPECT_FALSE(SystemSymbols::glyph("no.such.symbol").has_value());
    EXPECT_FALSE(SystemSymbols::glyph("").has_value());

    const auto drawn = [](const char* name) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SystemSymbols::draw(painter, name, QRectF(0, 0, 24, 24), 18, Qt::white);
        painter.end();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        return painted;
    };

    EXPECT_EQ(drawn("no.such.symbol"), 0);
    EXPECT_EQ(drawn(""), 0);
    EXPECT_GT(drawn("globe"), 0) << "the same drawing of a known name paints";
}

TEST(SystemSymbolsTest, ASymbolIsDrawnInItsColourInsideItsBox)
{
    // The image is twice as wide as the 20-pixel box, so its right half catches anything drawn
    // past the box.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SystemSymbols::draw(painter, "pause.fill", QRectF(0, 0, 20, 20), 16, QColor(255, 0, 0));
    painter.end();

    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only fully opaque pixels are judged, as the soft edges of the glyph carry partial
            // alpha and their colour may be rounded.
            if (qAlpha(pixel) == 255) {
                (x < 20 ? inside : outside) += 1;
                EXPECT_EQ(qRed(pixel), 255);
                EXPECT_EQ(qGreen(pixel), 0);
            }
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace corvella
