#include "ui/design/MenuBarRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/WholeNumber.h"
#include "platform/PlatformWords.h"
#include "state/CorvellaStore.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"

namespace corvella {

namespace {

using Config = MenuBarRenderer::Config;

constexpr double imageHeight = 22;
constexpr double gridRight = 22.5;
const QRectF miniGridRect(3.5, 4.25, 19, 13.5);

bool isBlocked(const Config& config) { return !config.isTrusted || !config.displayConnected; }

double intensity(const Config& config)
{
    if (isBlocked(config)) {
        return 0.45;
    }
    return config.isAutomatic ? 1.0 : 0.62;
}

QColor grey(double white, double alpha) { return QColor::fromRgbF(float(white), float(white), float(white), float(alpha)); }

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QColor filledColor(const Config& config)
{
    const double a = intensity(config);
    return config.isDarkBar ? grey(1.0, 0.88 * a) : grey(0.08, 0.82 * a);
}

QColor emptyColor(const Config& config)
{
    const double a = intensity(config);
    return config.isDarkBar ? grey(1.0, 0.18 * a) : grey(0.0, 0.16 * a);
}

QColor outlineColor(const Config& config)
{
    const double a = intensity(config);
    return config.isDarkBar ? grey(1.0, 0.34 * a) : grey(0.0, 0.28 * a);
}

QColor focusColor(const Config& config)
{
    const auto& entry = config.isDarkBar ? CorvellaPalette::brand() : CorvellaPalette::brandLight();
    return withAlpha(entry.nsBase, intensity(config));
}

QColor zoomAccent(const Config& config)
{
    return (config.isDarkBar ? CorvellaPalette::amber() : CorvellaPalette::amberLight()).nsBase;
}

QColor crimson(const Config& config)
{
    return (config.isDarkBar ? CorvellaPalette::crimson() : CorvellaPalette::crimsonLight()).nsBase;
}

QColor statusDotColor(const Config& config)
{
    if (isBlocked(config)) {
        return crimson(config);
    }
    if (config.isZoomed) {
        return zoomAccent(config);
    }
    if (config.isAutomatic) {
        return (config.isDarkBar ? CorvellaPalette::emerald() : CorvellaPalette::emeraldLight()).nsBase;
    }
    return config.isDarkBar ? grey(1.0, 0.45) : grey(0.0, 0.40);
}

QColor countTextColor(const Config& config)
{
    if (isBlocked(config)) {
        return crimson(config);
    }
    if (config.isZoomed) {
        return zoomAccent(config);
    }
    const double alpha = config.isAutomatic ? 0.92 : 0.58;
    return config.isDarkBar ? grey(1.0, alpha) : grey(0.06, alpha);
}

// The miniature draws the adaptive grid as three by two.
std::vector<QRectF> schematicCells(LayoutPreset preset, const QRectF& r, double gap = 1.6)
{
    std::vector<QRectF> cells;
    switch (preset) {
    case LayoutPreset::adaptiveGrid:
    case LayoutPreset::grid3x2: {
        const double width = (r.width() - 2 * gap) / 3;
        const double height = (r.height() - gap) / 2;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                cells.emplace_back(r.left() + column * (width + gap), r.top() + row * (height + gap), width, height);
            }
        }
        break;
    }
    case LayoutPreset::grid2x2: {
        const double width = (r.width() - gap) / 2;
        const double height = (r.height() - gap) / 2;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                cells.emplace_back(r.left() + column * (width + gap), r.top() + row * (height + gap), width, height);
            }
        }
        break;
    }
    case LayoutPreset::mainAndStack: {
        const double main = 0.56 * (r.width() - gap);
        cells.emplace_back(r.left(), r.top(), main, r.height());
        const double height = (r.height() - 2 * gap) / 3;
        for (int i = 0; i < 3; ++i) {
            cells.emplace_back(r.left() + main + gap, r.top() + i * (height + gap), r.width() - gap - main, height);
        }
        break;
    }
    }
    return cells;
}

// One cell of the miniature: the shape it fills and the line its outline
// follows when it is drawn free.
struct CellShape {
    QPainterPath fill;
    QPainterPath outline;
    double outlineWidth = 0.55;
};

void fillAndOutline(QPainter& painter, const CellShape& cell, const Config& config)
{
    painter.fillPath(cell.fill, emptyColor(config));
    painter.strokePath(cell.outline, QPen(outlineColor(config), cell.outlineWidth));
}

// `unit` is what a point of the 22-point status image measures in the
// drawing: 1 there, less or more in a tray slot.
void drawZoomedGrid(QPainter& painter, const QRectF& rect, const Config& config, double unit)
{
    // The centre block leaves 4.5 points of the 19-point grid's width and
    // 3.4 points of its 13.5-point height on each side.
    constexpr double blockInsetX = 4.5 / 19;
    constexpr double blockInsetY = 3.4 / 13.5;
    const QColor c = config.style == MenuBarIconStyle::liveGrid ? zoomAccent(config) : filledColor(config);
    const double frameInset = 0.5 * unit;
    const QPainterPath frame =
        ContinuousCorners::roundedRect(rect.adjusted(frameInset, frameInset, -frameInset, -frameInset), 2.4 * unit);
    painter.fillPath(frame, withAlpha(c, 0.28));
    painter.strokePath(frame, QPen(c, 1.35 * unit));
    const double insetX = blockInsetX * rect.width();
    const double insetY = blockInsetY * rect.height();
    painter.fillPath(ContinuousCorners::roundedRect(rect.adjusted(insetX, insetY, -insetX, -insetY), 1.3 * unit), c);
}

void drawLiveGridCell(QPainter& painter, const CellShape& cell, int index, const Config& config)
{
    if (config.focusedSlotIndex == index && index < config.occupiedCount) {
        painter.fillPath(cell.fill, focusColor(config));
    } else if (index < config.occupiedCount) {
        painter.fillPath(cell.fill, filledColor(config));
    } else {
        fillAndOutline(painter, cell, config);
    }
}

// The statusDot and minimal styles: the first occupied cell bright, the
// other occupied ones dimmed, the free ones outlined.
void drawPlainCell(QPainter& painter, const CellShape& cell, int index, const Config& config)
{
    if (config.occupiedCount > 0 && index >= config.occupiedCount) {
        fillAndOutline(painter, cell, config);
    } else if (config.occupiedCount > 0 && index == 0) {
        painter.fillPath(cell.fill, filledColor(config));
    } else {
        painter.fillPath(cell.fill, withAlpha(filledColor(config), 0.75 * intensity(config)));
    }
}

void drawCells(QPainter& painter, const std::vector<CellShape>& cells, const Config& config)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int index = static_cast<int>(i);
        if (config.style == MenuBarIconStyle::liveGrid) {
            drawLiveGridCell(painter, cells[i], index, config);
        } else {
            drawPlainCell(painter, cells[i], index, config);
        }
    }
}

double cellCornerRadius(const QRectF& cell, double unit)
{
    return std::min(0.28 * std::min(cell.width(), cell.height()), 1.5 * unit);
}

void drawMiniGrid(QPainter& painter, const QRectF& rect, const Config& config)
{
    if (config.isZoomed) {
        drawZoomedGrid(painter, rect, config, 1);
        return;
    }
    std::vector<CellShape> cells;
    for (const QRectF& cell : schematicCells(config.preset, rect)) {
        const QPainterPath path = ContinuousCorners::roundedRect(cell, cellCornerRadius(cell, 1));
        cells.push_back({path, path});
    }
    drawCells(painter, cells, config);
}

void drawWarningBadge(QPainter& painter, const Config& config)
{
    const QColor ring = config.isDarkBar ? QColor::fromRgbF(0.12f, 0.14f, 0.19f, 1.0f) : grey(0.92, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(QRectF(18.5, 2.05, 6.4, 6.4));
    painter.setBrush(statusDotColor(config));
    painter.drawEllipse(QRectF(19.5, 3.05, 4.4, 4.4));
}

QString countText(const Config& config)
{
    if (!config.showCount) {
        return {};
    }
    if (config.isZoomed) {
        return QStringLiteral("Z");
    }
    return QStringLiteral("%1/%2").arg(config.occupiedCount).arg(config.capacity);
}

// Fonts scale with the device's logical resolution, so the text is measured
// and drawn on images of one kind: a default image, as the status image is.
QImage defaultImage(int width, int height) { return QImage(width, height, QImage::Format_ARGB32_Premultiplied); }

QFont statusFont(const QPaintDevice& device)
{
    return DesignFonts::font(10, FontWeight::semibold, FontDesign::standard, device);
}

double imageWidth(const Config& config, const QString& text)
{
    const double dot = config.style == MenuBarIconStyle::statusDot ? 6.5 : 0;
    double textGap = 0;
    double textWidth = 0;
    if (!text.isEmpty()) {
        const QImage probe = defaultImage(1, 1);
        textGap = 4.5;
        textWidth = std::ceil(QFontMetricsF(statusFont(probe), &probe).horizontalAdvance(text));
    }
    const double badge = isBlocked(config) ? 2 : 0;
    return std::ceil(26 + dot + textGap + textWidth + badge);
}

int pixelCount(double points)
{
    const std::int64_t whole = truncatedWholeNumber(std::ceil(points));
    return static_cast<int>(std::clamp<std::int64_t>(whole, 1, std::numeric_limits<int>::max()));
}

// What stands in for an image that cannot be made: nothing drawn, in the
// size the image would have had, one pixel per point.
QImage emptyImage(QSizeF points)
{
    QImage image = defaultImage(pixelCount(points.width()), pixelCount(points.height()));
    image.fill(Qt::transparent);
    return image;
}

// An image of `points` at `scale` pixels per point with `draw` painted on
// it in points; the empty image when it cannot be made at that scale (not a
// positive number, or too large to allocate).
QImage drawnImage(QSizeF points, double scale, const std::function<void(QPainter&)>& draw)
{
    const bool usableScale = std::isfinite(scale) && scale > 0;
    QImage image = usableScale
        ? defaultImage(pixelCount(points.width() * scale), pixelCount(points.height() * scale))
        : QImage();
    if (image.isNull()) {
        return emptyImage(points);
    }
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        draw(painter);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

void drawCount(QPainter& painter, const QString& text, double x, const Config& config)
{
    const QFont font = statusFont(*painter.device());
    const QFontMetricsF metrics(font, painter.device());
    // On a whole pixel, so the digits stay crisp.
    const double y = std::round((imageHeight - metrics.height()) / 2 * config.scale) / config.scale;
    painter.setFont(font);
    painter.setPen(countTextColor(config));
    painter.drawText(QPointF(x + 4.5, y + metrics.ascent()), text);
}

void drawStatusImage(QPainter& painter, const Config& config, const QString& text)
{
    drawMiniGrid(painter, miniGridRect, config);
    double x = gridRight;
    if (config.style == MenuBarIconStyle::statusDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(statusDotColor(config));
        painter.drawEllipse(QRectF(x + 2.5, 8.7, 4.6, 4.6));
        x += 6.5;
    } else if (isBlocked(config)) {
        drawWarningBadge(painter, config);
    }
    if (!text.isEmpty()) {
        drawCount(painter, text, x, config);
    }
}

// The square rendition for a tray slot, in points of the slot (`side` of
// them) on an image of `scale` pixels per point.
class SlotDrawing {
public:
    SlotDrawing(QPainter& painter, const Config& config, double side)
        : painter_(painter)
        , config_(config)
        , side_(side)
        , unit_(side / imageHeight)
        , pixel_(1 / config.scale)
    {
    }

    void draw()
    {
        const QRectF slot(0, 0, side_, side_);
        if (config_.isZoomed) {
            drawZoomedGrid(painter_, slot, config_, unit_);
        } else {
            drawCells(painter_, cells(slot), config_);
        }
        if (config_.style == MenuBarIconStyle::statusDot || isBlocked(config_)) {
            drawCornerDot();
        }
        if (config_.showCount) {
            drawCountPill(config_.isZoomed ? QStringLiteral("Z") : QString::number(config_.occupiedCount));
        }
    }

private:
    double snapped(double value) const { return std::round(value / pixel_) * pixel_; }

    // The cells on whole pixels, at least a pixel apart, outlined inside.
    std::vector<CellShape> cells(const QRectF& slot) const
    {
        const double gap = std::max(pixel_, snapped(1.6 * unit_));
        const double line = std::max(pixel_, 0.55 * unit_);
        std::vector<CellShape> shapes;
        for (const QRectF& cell : schematicCells(config_.preset, slot, gap)) {
            const QRectF whole(QPointF(snapped(cell.left()), snapped(cell.top())),
                               QPointF(snapped(cell.right()), snapped(cell.bottom())));
            const double radius = cellCornerRadius(whole, unit_);
            const double inset = line / 2;
            shapes.push_back({ContinuousCorners::roundedRect(whole, radius),
                              ContinuousCorners::roundedRect(whole.adjusted(inset, inset, -inset, -inset),
                                                             std::max(0.0, radius - inset)),
                              line});
        }
        return shapes;
    }

    // Clears the badge's place and a ring around it, so that the badge
    // shows its own colour and stands apart from the cells on any tray.
    void clearAround(const QPainterPath& badge) const
    {
        painter_.save();
        painter_.setCompositionMode(QPainter::CompositionMode_Clear);
        painter_.fillPath(badge, Qt::black);
        painter_.strokePath(badge, QPen(Qt::black, 2 * std::max(pixel_, unit_)));
        painter_.restore();
    }

    // The status dot, or the warning badge of a blocked grid.
    void drawCornerDot() const
    {
        const double diameter = snapped(0.42 * side_);
        QPainterPath dot;
        dot.addEllipse(QRectF(side_ - diameter, 0, diameter, diameter));
        clearAround(dot);
        painter_.fillPath(dot, statusDotColor(config_));
    }

    // The count on a pill at the bottom-right corner, its digits cut out of
    // the pill so they show the tray itself.
    void drawCountPill(const QString& text) const
    {
        const QFont font = DesignFonts::font(0.5 * side_, FontWeight::bold, FontDesign::rounded, *painter_.device());
        const QFontMetricsF metrics(font, painter_.device());
        const QRectF glyphs = metrics.tightBoundingRect(text);
        const double height = snapped(0.56 * side_);
        const double width = std::max(height, snapped(glyphs.width() + 0.5 * height));
        const QRectF pill(side_ - width, side_ - height, width, height);
        const QPainterPath shape = ContinuousCorners::roundedRect(pill, height / 2);
        clearAround(shape);
        painter_.fillPath(shape, countTextColor(config_));
        painter_.save();
        painter_.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(pill.center() - glyphs.center(), text);
        painter_.restore();
    }

    QPainter& painter_;
    const Config& config_;
    double side_;
    double unit_;
    double pixel_;
};

} // namespace

MenuBarRenderer::Config MenuBarRenderer::Config::from(const StatusImageContent& content, bool isDarkBar, double scale)
{
    Config config;
    static_cast<StatusImageContent&>(config) = content;
    config.isDarkBar = isDarkBar;
    config.scale = scale;
    return config;
}

QImage MenuBarRenderer::render(const Config& config)
{
    const QString text = countText(config);
    return drawnImage(QSizeF(imageWidth(config, text), imageHeight), config.scale,
                      [&](QPainter& painter) { drawStatusImage(painter, config, text); });
}

QImage MenuBarRenderer::renderForSlot(const Config& config, int side)
{
    return drawnImage(QSizeF(side, side), config.scale,
                      [&](QPainter& painter) { SlotDrawing(painter, config, side).draw(); });
}

std::string MenuBarRenderer::tooltip(const CorvellaStore& store)
{
    const std::string prefix = "Corvella \u2014 ";
    if (!store.isTrusted()) {
        return platformWord(PlatformWord::untrustedToolTip);
    }
    if (!store.activeDisplay()) {
        return prefix + "Selected display is disconnected";
    }
    if (store.zoomedWindowID()) {
        return prefix + "Window zoomed (" + store.zoomShortcutLabel() + " to restore)";
    }
    const LayoutPreset preset = store.layoutPreset();
    return prefix + (store.isAutomatic() ? "Auto" : "Manual") + " \u00B7 " + std::string(title(preset)) + " (" +
           std::to_string(store.slots().size()) + "/" + std::to_string(capacity(preset)) + ") on " +
           store.activeDisplay()->name;
}

} // namespace corvella
