/*
 * Paints a column of captioned mock bars into one image, each bar carrying a status image beside a
 * fixed clock text. The draw function sizes the image from the number of strips, scales the
 * painter so that later geometry is in points, and passes the strips one by one to StripPainter.
 * Within a strip the clock is painted before the icon, because the clock's measured width decides
 * where the icon ends. The sample strips are built with the same scale constant as the canvas, so
 * both are set up for the same pixel density.
 */
#include "ui/preview/MenuBarGallery.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "platform/PlatformWords.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/DesignFonts.h"

namespace corvella {

namespace {

// The canvas, in points from its top-left corner.
constexpr double canvasWidth = 520;
// Used for the canvas's pixel size and for the config of the sample strips, so a change here moves
// both together.
constexpr double scale = 2;
// A bar ends 20 + 26 = 46 points below its strip's top, which leaves 12 points before the next
// strip begins.
constexpr double stripPitch = 58;
constexpr double firstStripTop = 12;
// The first strip's top margin and the space under the last bar.
constexpr double marginsHeight = 24;
constexpr double captionOffset = 2;
constexpr double barLeft = 16;
constexpr double barOffset = 20;
// Leaves the same margin on the right as on the left: 16 + 488 + 16 = 520, the canvas width.
constexpr double barWidth = 488;
constexpr double barHeight = 26;
constexpr double barCornerRadius = 7;
constexpr double outlineWidth = 0.75;
constexpr double clockInset = 12;
constexpr double iconToClock = 14;

// Always the same time, so that every run draws the same picture.
constexpr const char* clockText = "Tue 10:35 AM";

QColor rgb(double red, double green, double blue, double alpha = 1)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor grey(double white, double alpha) { return rgb(white, white, white, alpha); }

const QColor& canvasBackground()
{
    // Built on the first call rather than at program start, then shared.
    static const QColor color = rgb(0.08, 0.09, 0.12);
    return color;
}

const QColor& captionColor()
{
    static const QColor color = grey(0.78, 1);
    return color;
}

struct BarColors {
    QColor fill;
    QColor outline;
    QColor clock;
};

BarColors barColors(bool isDarkBar)
{
    // The outline and clock reverse with the bar: translucent white on the dark fill, black or
    // near-black on the light one.
    if (isDarkBar) {
        return {rgb(0.14, 0.16, 0.22), grey(1, 0.10), grey(1, 0.85)};
    }
    return {rgb(0.90, 0.91, 0.95), grey(0, 0.08), grey(0.1, 0.82)};
}

GalleryStrip strip(const char* label, const StatusImageContent& content, bool isDarkBar)
{
    // The labels hold characters outside ASCII, such as the middle dot and the multiplication
    // sign, so they must be read as UTF-8.
    return {QString::fromUtf8(label), MenuBarRenderer::Config::from(content, isDarkBar, scale)};
}

class StripPainter {
public:
    // The painter must already be active on a device, since the fonts are made for that device
    // here, once for the whole gallery. Only a reference is kept, so the painter must outlive this
    // object.
    explicit StripPainter(QPainter& painter)
        : painter_(painter)
        , captionFont_(DesignFonts::font(11, FontWeight::medium, FontDesign::standard, *painter.device()))
        , clockFont_(DesignFonts::font(12, FontWeight::medium, FontDesign::standard, *painter.device()))
    {
    }

    void paint(const GalleryStrip& strip, double top) const
    {
        paintCaption(strip.label, top);
        const QRectF bar(barLeft, top + barOffset, barWidth, barHeight);
        const BarColors colors = barColors(strip.config.isDarkBar);
        paintBar(bar, colors);
        const double clockWidth = paintClock(bar, colors.clock);
        paintIcon(strip.config, bar, clockWidth);
    }

private:
    // The caption's text box starts at the caption point.
    void paintCaption(const QString& label, double top) const
    {
        const QFontMetricsF metrics(captionFont_, painter_.device());
        painter_.setFont(captionFont_);
        painter_.setPen(captionColor());
        // drawText places the baseline, not the top of the text, so the ascent is added to bring
        // the top of the text box to 2 points below the strip's top.
        painter_.drawText(QPointF(barLeft, top + captionOffset + metrics.ascent()), label);
    }

    void paintBar(const QRectF& bar, const BarColors& colors) const
    {
        const QPainterPath outline = ContinuousCorners::roundedRect(bar, barCornerRadius);
        painter_.fillPath(outline, colors.fill);
        // The pen is centred on the path, so half of its 0.75 points falls outside the bar's
        // rectangle.
        painter_.strokePath(outline, QPen(colors.outline, outlineWidth));
    }

    // Right-aligned in the bar and centred on its middle; returns its width.
    double paintClock(const QRectF& bar, const QColor& color) const
    {
        const QString text = QString::fromLatin1(clockText);
        const QFontMetricsF metrics(clockFont_, painter_.device());
        const double width = metrics.horizontalAdvance(text);
        // The bar's right edge lies at 16 + 488 = 504, so the text ends at 492 however wide the
        // font makes it.
        const QPointF topLeft(bar.right() - width - clockInset, bar.center().y() - metrics.height() / 2);
        painter_.setFont(clockFont_);
        painter_.setPen(color);
        painter_.drawText(topLeft + QPointF(0, metrics.ascent()), text);
        return width;
    }

    // Centred in the bar, its right edge a fixed distance left of the clock
    // whatever its width.
    void paintIcon(const MenuBarRenderer::Config& config, const QRectF& bar, double clockWidth) const
    {
        const QImage icon = MenuBarRenderer::render(config);
        if (icon.isNull()) {
            // Without an icon the strip still shows its caption, bar and clock.
            return;
        }
        // The size in points, not pixels: an image 36 pixels high with a device-pixel ratio of 2
        // counts as 18 points and starts (26 - 18) / 2 = 4 points below the bar's top.
        const QSizeF size = icon.deviceIndependentSize();
        // With a clock 80 points wide the icon ends at 504 - 12 - 80 - 14 = 398.
        const double right = bar.right() - clockInset - clockWidth - iconToClock;
        painter_.drawImage(QRectF(QPointF(right - size.width(), bar.top() + (barHeight - size.height()) / 2), size),
                           icon);
    }

    QPainter& painter_;
    QFont captionFont_;
    QFont clockFont_;
};

} // namespace

const std::vector<GalleryStrip>& MenuBarGallery::sampleStrips()
{
    using enum MenuBarIconStyle;
    using enum LayoutPreset;
    // Built on the first call and kept, so the returned reference stays valid for later calls. The
    // order here is the order from top to bottom in the picture.
    static const std::vector<GalleryStrip> strips{
        strip("Live Grid · 6/6 · Count ON (Dark)",
              {.style = liveGrid, .preset = grid3x2, .occupiedCount = 6, .capacity = 6, .focusedSlotIndex = 0}, true),
        strip("Live Grid · 4/6 · Count OFF (Dark)",
              {.style = liveGrid, .showCount = false, .preset = adaptiveGrid, .occupiedCount = 4, .capacity = 6,
               .focusedSlotIndex = 1},
              true),
        strip("Live Grid · Main+Stack · 4/6 (Dark)",
              {.style = liveGrid, .preset = mainAndStack, .occupiedCount = 4, .capacity = 6, .focusedSlotIndex = 0},
              true),
        strip("Status Dot · 2×2 · Auto (Dark)",
              {.style = statusDot, .preset = grid2x2, .occupiedCount = 4, .capacity = 4, .focusedSlotIndex = 0}, true),
        strip("Live Grid · Zoomed Active (Dark)",
              {.style = liveGrid, .preset = grid3x2, .occupiedCount = 6, .capacity = 6, .focusedSlotIndex = 0,
               .isZoomed = true},
              true),
        strip(platformWord(PlatformWord::untrustedGalleryStrip),
              {.style = liveGrid, .preset = grid3x2, .occupiedCount = 0, .capacity = 6, .isTrusted = false}, true),
        strip("Live Grid · 6/6 · Count ON (Light)",
              {.style = liveGrid, .preset = grid3x2, .occupiedCount = 6, .capacity = 6, .focusedSlotIndex = 0}, false),
    };
    return strips;
}

QImage MenuBarGallery::draw(std::span<const GalleryStrip> strips)
{
    // Seven strips give 58 * 7 + 24 = 430 points, so an image of 1040 by 860 pixels. Rounding up
    // keeps a fractional last row inside the image.
    const double height = stripPitch * double(strips.size()) + marginsHeight;
    QImage image(int(canvasWidth * scale), int(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        // A painter cannot begin on a null image, and StripPainter dereferences the painter's
        // device, so this return has to come first.
        return image;
    }
    // A new QImage holds uninitialised pixels, so it is filled before anything is blended onto it.
    image.fill(canvasBackground());
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The image keeps a device-pixel ratio of 1, so this transform alone turns points into pixels.
    // It has to be set before the first strip is painted.
    painter.scale(scale, scale);
    const StripPainter stripPainter(painter);
    for (std::size_t index = 0; index < strips.size(); ++index) {
        // The strip at index 2 starts at 12 + 58 * 2 = 128 points.
        stripPainter.paint(strips[index], firstStripTop + stripPitch * double(index));
    }
    return image;
}

} // namespace corvella
