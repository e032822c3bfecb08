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
#include "ui/design/LayoutSchematicGlyph.h"

namespace corvella {

namespace {

using Config = MenuBarRenderer::Config;

constexpr double imageHeight = 22;
// The right edge of miniGridRect, 3.5 + 19, from which the dot and the count are placed. The two
// must change together. The grid is also centred in the height: 4.25 + 13.5 / 2 = 11, half of 22.
constexpr double gridRight = 22.5;
const QRectF miniGridRect(3.5, 4.25, 19, 13.5);

bool isBlocked(const Config& config) { return !config.isTrusted || !config.displayConnected; }

// The common factor for the strength of the grid colours. A blocked grid is dimmed to 0.45 even in
// automatic mode, because that check comes first.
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

// The alpha is the product of the bar's base value and the intensity: on a dark bar in manual mode
// 0.88 * 0.62 = 0.55, and when blocked 0.88 * 0.45 = 0.40.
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
    return withAlpha(entry.base, intensity(config));
}

QColor zoomAccent(const Config& config)
{
    return (config.isDarkBar ? CorvellaPalette::amber() : CorvellaPalette::amberLight()).base;
}

QColor crimson(const Config& config)
{
    return (config.isDarkBar ? CorvellaPalette::crimson() : CorvellaPalette::crimsonLight()).base;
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
        return (config.isDarkBar ? CorvellaPalette::emerald() : CorvellaPalette::emeraldLight()).base;
    }
    return config.isDarkBar ? grey(1.0, 0.45) : grey(0.0, 0.40);
}

// Follows the same priority as statusDotColor, so the count and the dot agree on the blocked and
// zoomed colours.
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
std::vector<QRectF> schematicCells(LayoutPreset preset, const QRectF& r)
{
    constexpr double gap = 1.6;
    return LayoutSchematicGlyph::cells(preset == LayoutPreset::adaptiveGrid ? LayoutPreset::grid3x2 : preset, r, gap);
}

// One cell of the miniature: the shape it fills and the line its outline
// follows when it is drawn free.
struct CellShape {
    QPainterPath fill;
    QPainterPath outline;
    // In points. drawMiniGrid leaves this default in place, while SlotDrawing passes a width of at
    // least one pixel.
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
    // Kept as fractions of the grid, so the block keeps its proportions when the rect is a square
    // slot instead of the 19 by 13.5 grid.
    constexpr double blockInsetY = 3.4 / 13.5;
    const QColor c = config.style == MenuBarIconStyle::liveGrid ? zoomAccent(config) : filledColor(config);
    const double frameInset = 0.5 * unit;
    const QPainterPath frame =
        ContinuousCorners::roundedRect(rect.adjusted(frameInset, frameInset, -frameInset, -frameInset), 2.4 * unit);
    // The fixed 0.28 replaces the alpha of c, so the inside of the frame does not vary with the
    // intensity, unlike the frame and the block when c comes from filledColor.
    painter.fillPath(frame, withAlpha(c, 0.28));
    painter.strokePath(frame, QPen(c, 1.35 * unit));
    const double insetX = blockInsetX * rect.width();
    const double insetY = blockInsetY * rect.height();
    painter.fillPath(ContinuousCorners::roundedRect(rect.adjusted(insetX, insetY, -insetX, -insetY), 1.3 * unit), c);
}

void drawLiveGridCell(QPainter& painter, const CellShape& cell, int index, const Config& config)
{
    // The focus counts only on an occupied cell; a focused index at or beyond occupiedCount is
    // drawn as a free cell.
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
    // Both tests for a positive count matter: with nothing occupied, all cells fall through to the
    // dimmed fill and none is outlined.
    if (config.occupiedCount > 0 && index >= config.occupiedCount) {
        fillAndOutline(painter, cell, config);
    } else if (config.occupiedCount > 0 && index == 0) {
        painter.fillPath(cell.fill, filledColor(config));
    } else {
        // withAlpha replaces the alpha that filledColor already scaled, so the intensity is
        // applied once: 0.75 in automatic mode and 0.75 * 0.62 = 0.47 in manual mode.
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
    // Proportional to the shorter side, with a cap for large cells. At unit 1 a side of 5.27 gives
    // 1.48, while a side of 5.95 would give 1.67 and is held at 1.5.
    return std::min(0.28 * std::min(cell.width(), cell.height()), 1.5 * unit);
}

void drawMiniGrid(QPainter& painter, const QRectF& rect, const Config& config)
{
    // Zoom takes the place of the cells altogether, so preset, occupancy and focus have no effect
    // on the picture here.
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
    // The ring is an opaque disc one point larger than the dot on each side. It covers the grid's
    // corner, so it has to be painted before the dot.
    const QColor ring = config.isDarkBar ? QColor::fromRgbF(0.12f, 0.14f, 0.19f, 1.0f) : grey(0.92, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(QRectF(18.5, 2.05, 6.4, 6.4));
    painter.setBrush(statusDotColor(config));
    painter.drawEllipse(QRectF(19.5, 3.05, 4.4, 4.4));
}

// Returns no text when the count is hidden; imageWidth then reserves no room for it and
// drawStatusImage skips it.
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

// Has to agree with the offsets in drawStatusImage and drawCount: 6.5 for the dot and 4.5 before
// the text. With a text 20 points wide and no dot or badge, 26 + 4.5 + 20 = 50.5 becomes 51, and
// the text runs from 27 to 47.
double imageWidth(const Config& config, const QString& text)
{
    const double dot = config.style == MenuBarIconStyle::statusDot ? 6.5 : 0;
    double textGap = 0;
    double textWidth = 0;
    if (!text.isEmpty()) {
        // One pixel is enough, since the image serves only to give the font and its metrics the
        // same kind of device as the one painted on later.
        const QImage probe = defaultImage(1, 1);
        textGap = 4.5;
        textWidth = std::ceil(QFontMetricsF(statusFont(probe), &probe).horizontalAdvance(text));
    }
    const double badge = isBlocked(config) ? 2 : 0;
    return std::ceil(26 + dot + textGap + textWidth + badge);
}

// Rounds up so that a fractional size is not cut off: 26 points at a scale of 1.25 are 32.5, hence
// 33 pixels. The clamp comes before the narrowing to int, and its lower bound keeps a zero size
// from yielding a null image.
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
    // The comparison with zero alone would let infinity through. The drawing code divides by the
    // scale and relies on this check, because draw runs only when an image was made.
    const bool usableScale = std::isfinite(scale) && scale > 0;
    QImage image = usableScale
        ? defaultImage(pixelCount(points.width() * scale), pixelCount(points.height() * scale))
        : QImage();
    if (image.isNull()) {
        return emptyImage(points);
    }
    // A new QImage holds uninitialised pixels, so it is cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        draw(painter);
    }
    // Set only after painting. QPainter applies the ratio of its device by itself, so an earlier
    // call would scale the drawing twice. The block above ends the painter first.
    image.setDevicePixelRatio(scale);
    return image;
}

// Centres the line of text in the image height and rounds its top to the pixel grid. With a text
// height of 15 the top is at 3.5 points, which stays 3.5 at scale 2 and becomes 4 at scale 1.
void drawCount(QPainter& painter, const QString& text, double x, const Config& config)
{
    const QFont font = statusFont(*painter.device());
    const QFontMetricsF metrics(font, painter.device());
    // On a whole pixel, so the digits stay crisp.
    const double y = std::round((imageHeight - metrics.height()) / 2 * config.scale) / config.scale;
    painter.setFont(font);
    painter.setPen(countTextColor(config));
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(QPointF(x + 4.5, y + metrics.ascent()), text);
}

void drawStatusImage(QPainter& painter, const Config& config, const QString& text)
{
    drawMiniGrid(painter, miniGridRect, config);
    double x = gridRight;
    // In this style the dot itself turns crimson when the grid is blocked, so the warning badge is
    // left to the other styles.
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

// Where the parts of a tray slot's rendition go, in the slot's whole pixels
// (`pixels` of them a side), so that a slot of so many pixels looks the same
// at every pixel scale.
struct SlotLayout {
    // The three-by-two grid of square cells that fits the slot's width and,
    // with a count line, the height above it; every preset is drawn in it.
    QRect grid;
    int gap = 1;
    // Under the grid, as wide as the slot; empty when the count is not shown.
    QRect countLine;

    SlotLayout(int pixels, bool withCount)
    {
        constexpr int columns = 3;
        constexpr int rows = 2;
        gap = std::max(1, int(std::lround(pixels * 1.6 / imageHeight)));
        // Digits on a smaller line cannot be read (a 20-pixel slot would give
        // them 6 pixels); the tool tip tells the count there.
        constexpr int smallestCountedSlot = 22;
        const int lineHeight = withCount && pixels >= smallestCountedSlot ? int(std::lround(0.32 * pixels)) : 0;
        int cell = (pixels - (columns - 1) * gap) / columns;
        if (lineHeight > 0) {
            cell = std::min(cell, (pixels - lineHeight - gap - (rows - 1) * gap) / rows);
        }
        const QSize size(columns * cell + (columns - 1) * gap, rows * cell + (rows - 1) * gap);
        const int left = (pixels - size.width()) / 2;
        if (lineHeight > 0) {
            grid = QRect(QPoint(left, 0), size);
            countLine = QRect(0, grid.bottom() + 1 + gap, pixels, pixels - grid.height() - gap);
        } else {
            grid = QRect(QPoint(left, (pixels - size.height()) / 2), size);
        }
    }
};

// `count` runs of whole pixels over `length` pixels from `start`, `gap`
// apart, their lengths differing by at most one pixel.
std::vector<std::pair<int, int>> pixelRuns(int start, int length, int count, int gap)
{
    std::vector<std::pair<int, int>> runs;
    const int filled = length - (count - 1) * gap;
    int from = start;
    for (int i = 0; i < count; ++i) {
        const int run = filled * (i + 1) / count - filled * i / count;
        runs.emplace_back(from, run);
        from += run + gap;
    }
    return runs;
}

// The preset's cells in the grid's box, on whole pixels. The main cell of
// main and stack takes the share of the width it takes in the miniature.
std::vector<QRect> slotCells(LayoutPreset preset, const QRect& box, int gap)
{
    const auto grid = [&](int columns, int rows) {
        std::vector<QRect> cells;
        for (const auto& [top, height] : pixelRuns(box.top(), box.height(), rows, gap)) {
            for (const auto& [left, width] : pixelRuns(box.left(), box.width(), columns, gap)) {
                cells.emplace_back(left, top, width, height);
            }
        }
        return cells;
    };
    switch (preset) {
    case LayoutPreset::adaptiveGrid:
    case LayoutPreset::grid3x2:
        return grid(3, 2);
    case LayoutPreset::grid2x2:
        return grid(2, 2);
    case LayoutPreset::mainAndStack: {
        const int main = int(std::lround(LayoutSchematicGlyph::mainShare * (box.width() - gap)));
        std::vector<QRect> cells{QRect(box.left(), box.top(), main, box.height())};
        const int stackLeft = box.left() + main + gap;
        for (const auto& [top, height] : pixelRuns(box.top(), box.height(), 3, gap)) {
            cells.emplace_back(stackLeft, top, box.right() + 1 - stackLeft, height);
        }
        return cells;
    }
    }
    return {};
}

// The square rendition for a tray slot, drawn in the slot's pixels.
class SlotDrawing {
public:
    SlotDrawing(QPainter& painter, const Config& config, int pixels)
        : painter_(painter)
        , config_(config)
        , unit_(pixels / imageHeight)
        , layout_(pixels, config.showCount)
    {
    }

    void draw()
    {
        const QRectF grid(layout_.grid);
        if (config_.isZoomed) {
            drawZoomedGrid(painter_, grid, config_, grid.width() / miniGridRect.width());
        } else {
            drawCells(painter_, cells(), config_);
        }
        if (config_.style == MenuBarIconStyle::statusDot || isBlocked(config_)) {
            drawCornerDot();
        }
        if (!layout_.countLine.isEmpty()) {
            drawCountLine(countText(config_));
        }
    }

private:
    // The cells, their outlines a whole pixel or more wide, inside them.
    std::vector<CellShape> cells() const
    {
        const double line = std::max(1.0, std::round(0.55 * unit_));
        std::vector<CellShape> shapes;
        for (const QRect& pixelCell : slotCells(config_.preset, layout_.grid, layout_.gap)) {
            const QRectF cell(pixelCell);
            const double radius = cellCornerRadius(cell, unit_);
            const double inset = line / 2;
            shapes.push_back({ContinuousCorners::roundedRect(cell, radius),
                              ContinuousCorners::roundedRect(cell.adjusted(inset, inset, -inset, -inset),
                                                             std::max(0.0, radius - inset)),
                              line});
        }
        return shapes;
    }

    // The status dot, or the warning badge of a blocked grid, over the
    // grid's top-right corner, with a transparent ring that parts it from
    // the cells, so it shows its own colour on any tray.
    void drawCornerDot() const
    {
        const QRect& grid = layout_.grid;
        const double diameter = std::max(4.0, std::round(0.45 * grid.height()));
        QPainterPath dot;
        dot.addEllipse(QRectF(grid.right() + 1 - diameter, grid.top(), diameter, diameter));
        painter_.save();
        painter_.setCompositionMode(QPainter::CompositionMode_Clear);
        painter_.strokePath(dot, QPen(Qt::black, 2 * std::max(1.0, std::round(unit_))));
        painter_.restore();
        painter_.fillPath(dot, statusDotColor(config_));
    }

    // The count's text filling its line's height, narrowed to the slot's
    // width when it is longer, centred under the grid, on a whole pixel.
    void drawCountLine(const QString& text) const
    {
        const QRect& line = layout_.countLine;
        QFont font = DesignFonts::font(line.height(), FontWeight::bold, FontDesign::rounded, *painter_.device());
        QRectF glyphs = QFontMetricsF(font, painter_.device()).tightBoundingRect(text);
        const double fit = std::min(line.height() / glyphs.height(), line.width() / glyphs.width());
        font.setPointSizeF(font.pointSizeF() * fit);
        glyphs = QFontMetricsF(font, painter_.device()).tightBoundingRect(text);
        const double x = std::round(QRectF(layout_.grid).center().x() - glyphs.center().x());
        const double baseline = std::round(line.bottom() + 1 - glyphs.bottom());
        painter_.setFont(font);
        painter_.setPen(countTextColor(config_));
        painter_.drawText(QPointF(x, baseline), text);
    }

    QPainter& painter_;
    const Config& config_;
    // What a point of the 22-point status image measures in the slot's pixels.
    double unit_;
    SlotLayout layout_;
};

// A dark backing under every shape of `drawn`, `reach` pixels wider on each
// side: where the shapes are light, it sets them off from a light tray; on
// a dark tray it is hardly seen. Faint shapes (an empty cell's fill) are
// backed as fully as solid ones, so that they show on a light tray too.
QImage backing(const QImage& drawn, int reach)
{
    constexpr double faintestSolid = 0.2;
    constexpr double backingAlpha = 0.8;
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32);
    QImage image(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            int strongest = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // Within a circle of the reach, so the backing's corners stay round.
                    if (dx * dx + dy * dy <= reach * reach + 1 && source.valid(x + dx, y + dy)) {
                        strongest = std::max(strongest, qAlpha(source.pixel(x + dx, y + dy)));
                    }
                }
            }
            const double alpha = backingAlpha * std::min(1.0, strongest / 255.0 / faintestSolid);
            image.setPixelColor(x, y, QColor::fromRgbF(0, 0, 0, float(alpha)));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

MenuBarRenderer::Config MenuBarRenderer::Config::from(const StatusImageContent& content, bool isDarkBar, double scale)
{
    Config config;
    // Assigns only the base part, so the content is taken over whole and the two tray fields are
    // set separately below.
    static_cast<StatusImageContent&>(config) = content;
    config.isDarkBar = isDarkBar;
    config.scale = scale;
    return config;
}

QImage MenuBarRenderer::render(const Config& config)
{
    // Made once and used for both the width and the drawing, so the two cannot disagree.
    const QString text = countText(config);
    return drawnImage(QSizeF(imageWidth(config, text), imageHeight), config.scale,
                      [&](QPainter& painter) { drawStatusImage(painter, config, text); });
}

QImage MenuBarRenderer::renderForSlot(const Config& config, int side)
{
    return drawnImage(QSizeF(side, side), config.scale, [&](QPainter& painter) {
        // In the image's own pixels.
        painter.resetTransform();
        SlotDrawing(painter, config, painter.device()->width()).draw();
    });
}

QImage MenuBarRenderer::renderForSlotOnAnyBar(const Config& config, int side)
{
    Config onDarkBar = config;
    onDarkBar.isDarkBar = true;
    const QImage drawn = renderForSlot(onDarkBar, side);
    QImage image = backing(drawn, std::max(1, int(std::lround(drawn.width() / imageHeight))));
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, drawn);
    }
    image.setDevicePixelRatio(drawn.devicePixelRatio());
    return image;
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
