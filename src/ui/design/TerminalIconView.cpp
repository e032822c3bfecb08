/*
 * Paints an application's tile either from its installed icon or from an accent colour and a
 * category symbol. The static paint makes that choice and needs no widget, so other views can draw
 * a tile with their own painter; paintEvent only centres a square and hands over the widget's
 * state. Both ways share one tile shape, and the setters request a repaint only when a value
 * really changes.
 */
#include "ui/design/TerminalIconView.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/RealTerminalIcons.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

QPainterPath tileShape(const QRectF& frame)
{
    // The radius follows the size, so tiles keep their proportions: 4.32 for an 18-wide frame.
    return ContinuousCorners::roundedRect(frame, 0.24 * frame.width());
}

// The image scaled to cover the frame, keeping its aspect ratio, centred.
QRectF coveringRect(const QSizeF& imageSize, const QRectF& frame)
{
    // An image without area would divide by zero below.
    if (imageSize.isEmpty()) {
        return frame;
    }
    // The larger ratio leaves no gap: a 64 by 32 image in a 20 by 20 frame scales by 0.625, not
    // 0.3125, to 40 by 20, and the caller's clip cuts 10 from each side.
    const double scale = std::max(frame.width() / imageSize.width(), frame.height() / imageSize.height());
    QRectF target(QPointF(), imageSize * scale);
    target.moveCenter(frame.center());
    return target;
}

void paintIcon(QPainter& painter, const QRectF& frame, const QImage& image, ColorScheme scheme)
{
    const QPainterPath shape = tileShape(frame);
    painter.save();
    painter.setClipPath(shape);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(coveringRect(image.deviceIndependentSize(), frame), image);
    painter.restore();
    // Stroked after the restore, since the pen straddles the edge and the tile's clip would cut
    // away its outer half.
    const QColor outline = scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.24f) : QColor::fromRgbF(0, 0, 0, 0.18f);
    painter.strokePath(shape, QPen(outline, 0.65));
}

void paintFallback(QPainter& painter, const QRectF& frame, std::string_view bundleID, ColorScheme scheme)
{
    const QColor accent = CorvellaPalette::terminalAccent(bundleID);
    const QPainterPath shape = tileShape(frame);
    painter.fillPath(shape, SystemColors::withOpacity(accent, scheme == ColorScheme::dark ? 0.24 : 0.16));
    const std::string_view symbol = TerminalIconView::fallbackSymbol(ManagedApp::categoryFor(bundleID));
    SystemSymbols::draw(painter, symbol, frame, 0.52 * frame.width(), accent);
    painter.strokePath(shape, QPen(SystemColors::withOpacity(accent, 0.45), 0.65));
}

} // namespace

TerminalIconView::TerminalIconView(std::string bundleID, double size, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , bundleID_(std::move(bundleID))
    , size_(size)
    , scheme_(scheme)
{
}

void TerminalIconView::setBundleID(std::string bundleID)
{
    if (bundleID_ != bundleID) {
        bundleID_ = std::move(bundleID);
        update();
    }
}

void TerminalIconView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

QSize TerminalIconView::sizeHint() const
{
    // Rounded up so that a fractional size still fits: 18.5 asks for 19 pixels.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

std::string_view TerminalIconView::fallbackSymbol(AppCategory category)
{
    switch (category) {
    case AppCategory::terminals:
        return "terminal.fill";
    case AppCategory::aiAgents:
        return "sparkles";
    case AppCategory::ides:
        return "chevron.left.forwardslash.chevron.right";
    case AppCategory::browsers:
        return "globe";
    case AppCategory::custom:
        return "app.fill";
    }
    // Reached only with a value outside the enumerators. With no default label in the switch,
    // compilers can warn about a category added without a symbol.
    return "app.fill";
}

void TerminalIconView::paint(QPainter& painter, const QRectF& frame, std::string_view bundleID, ColorScheme scheme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto image = RealTerminalIcons::icon(bundleID)) {
        paintIcon(painter, frame, *image, scheme);
    } else {
        paintFallback(painter, frame, bundleID, scheme);
    }
    painter.restore();
}

void TerminalIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRectF frame(QPointF(), QSizeF(size_, size_));
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, frame, bundleID_, scheme_);
}

} // namespace corvella
