/*
 * Makes shadows in two ways. paint rasterises the shape into an alpha mask at device resolution,
 * blurs the mask, tints it and draws it at the offset position. apply leaves the blurring to a Qt
 * graphics effect attached to the widget. Both take the radius as a deviation and convert it to
 * what their own blur expects.
 */
#include "ui/design/SoftShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvella {

namespace {

// One pass of a running-sum box blur of width 2 * reach + 1 along rows
// (step 1) or columns (step = stride), with the edges clamped to zero.
void boxBlurPass(std::vector<float>& values, int count, int lines, int step, int lineStep, int reach)
{
    // The line is copied first because results overwrite values the window has yet to subtract.
    std::vector<float> line(static_cast<std::size_t>(count));
    const float width = float(2 * reach + 1);
    for (int lineIndex = 0; lineIndex < lines; ++lineIndex) {
        const int base = lineIndex * lineStep;
        for (int index = 0; index < count; ++index) {
            line[std::size_t(index)] = values[std::size_t(base + index * step)];
        }
        float sum = 0;
        for (int index = 0; index <= std::min(reach, count - 1); ++index) {
            sum += line[std::size_t(index)];
        }
        for (int index = 0; index < count; ++index) {
            values[std::size_t(base + index * step)] = sum / width;
            const int entering = index + reach + 1;
            const int leaving = index - reach;
            if (entering < count) {
                sum += line[std::size_t(entering)];
            }
            if (leaving >= 0) {
                sum -= line[std::size_t(leaving)];
            }
        }
    }
}

// Three box passes each way approximate a Gaussian of this deviation.
void gaussianBlur(std::vector<float>& alpha, int width, int height, double deviation)
{
    // A box of width w has variance (w² - 1) / 12, so three passes need w = √(4σ² + 1), and reach
    // is (w - 1) / 2. A deviation of 6 gives w ≈ 12.04 and a reach of 5.52, rounded to 6; the
    // three passes then spread 18 pixels.
    const int reach = std::max(1, int(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(alpha, width, height, 1, width, reach);
        boxBlurPass(alpha, height, width, width, 1, reach);
    }
}

} // namespace

void SoftShadow::paint(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset)
{
    if (color.alpha() == 0 || shape.isEmpty()) {
        return;
    }
    // Pixels per shape unit. One factor serves both axes, so the painter's transform must be a
    // uniform, unrotated scale.
    const double scale = painter.device()->devicePixelRatioF() * painter.transform().m11();
    const double margin = 3 * radius + 1;
    const QRectF area = shape.boundingRect().translated(offset).adjusted(-margin, -margin, margin, margin);
    const int width = int(std::ceil(area.width() * scale));
    const int height = int(std::ceil(area.height() * scale));

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The block ends this painter before the mask's pixels are read. Scaling comes before
        // translating so that the translation stays in the shape's units.
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.scale(scale, scale);
        maskPainter.translate(-area.topLeft() + offset);
        maskPainter.fillPath(shape, Qt::black);
    }
    std::vector<float> alpha(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        // Rows are fetched by scan line because QImage pads them to four bytes, while alpha is
        // packed without gaps.
        const uchar* line = mask.constScanLine(row);
        for (int column = 0; column < width; ++column) {
            alpha[std::size_t(row * width + column)] = float(line[column]) / 255.0f;
        }
    }
    gaussianBlur(alpha, width, height, radius * scale);

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(row));
        for (int column = 0; column < width; ++column) {
            const float coverage = alpha[std::size_t(row * width + column)] * color.alphaF();
            QColor pixel = color;
            pixel.setAlphaF(std::clamp(coverage, 0.0f, 1.0f));
            line[column] = qPremultiply(pixel.rgba());
        }
    }
    painter.drawImage(area, shadow);
}

void SoftShadow::apply(QWidget& widget, const QColor& color, double radius, QPointF offset)
{
    if (color.alpha() == 0) {
        widget.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsDropShadowEffect(&widget);
    // Qt's blur radius spans about two deviations.
    effect->setBlurRadius(2 * radius);
    effect->setColor(color);
    effect->setOffset(offset);
    widget.setGraphicsEffect(effect);
}

} // namespace corvella
