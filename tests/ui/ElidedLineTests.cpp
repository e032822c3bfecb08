/*
 * Draws a line of text with ElidedLine into a black image and finds how far right its ink reaches,
 * which shows whether the text was cut to its box.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/design/DesignFonts.h"
#include "ui/design/ElidedLine.h"

namespace corvella {
namespace {

// The rightmost column of `image` with any ink, or -1.
int lastInkedColumn(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::black)) {
                return x;
            }
        }
    }
    return -1;
}

QImage drawn(const QString& text, double boxWidth)
{
    // The image is wider than the narrow box, so text running past that box leaves ink to be
    // found.
    QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QFont font = DesignFonts::font(11, FontWeight::regular, FontDesign::standard, image);
    ElidedLine::draw(painter, text, font, Qt::white, QRectF(0, 0, boxWidth, 20));
    return image;
}

TEST(ElidedLineTest, ALongTextIsCutToItsBoxAndAShortOneIsDrawnWhole)
{
    const QString longText = QStringLiteral("A window title far too long for its little box");
    EXPECT_LE(lastInkedColumn(drawn(longText, 60)), 61);
    // Proves that the long text really needs more than the narrow box; otherwise the check above
    // would pass without any cutting.
    EXPECT_GT(lastInkedColumn(drawn(longText, 200)), 61);
    EXPECT_EQ(lastInkedColumn(drawn(QStringLiteral("Ok"), 60)), lastInkedColumn(drawn(QStringLiteral("Ok"), 200)));
}

} // namespace
} // namespace corvella
