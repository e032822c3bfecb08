/*
 * Shows the displays as clickable tiles and reports the one the user picks. Painting and hit
 * testing both ask tileFrames for the layout at the current widget size, so no tile rectangles are
 * stored that could go stale. A click spans two events: the press remembers a tile index, and the
 * release calls the callback only if it ends on the same tile.
 */
#include "ui/design/DisplayTopologyMap.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

DisplayTopologyMap::DisplayTopologyMap(DisplayTopology::CanvasMetrics metrics,
                                       std::function<void(const DisplayInfo&)> onSelectDisplay, ColorScheme scheme,
                                       QWidget* parent)
    : QWidget(parent)
    , metrics_(metrics)
    , onSelectDisplay_(std::move(onSelectDisplay))
    , scheme_(scheme)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DisplayTopologyMap::setDisplays(std::vector<DisplayInfo> displays, std::optional<DisplayInfo> activeDisplay)
{
    // Passing in equal data again changes nothing, so it neither repaints nor cancels a press in
    // progress.
    if (displays_ == displays && activeDisplay_ == activeDisplay) {
        return;
    }
    displays_ = std::move(displays);
    activeDisplay_ = std::move(activeDisplay);
    // The remembered index refers to the old list. Kept, it could select a different display on
    // release or point past the end of a shorter list.
    pressedTile_.reset();
    update();
}

void DisplayTopologyMap::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

std::vector<QRectF> DisplayTopologyMap::tileFrames() const
{
    return DisplayTopology::tileFrames(displays_, QSizeF(size()), metrics_);
}

bool DisplayTopologyMap::isActive(const DisplayInfo& display) const
{
    return DisplayTopology::isActive(display, activeDisplay_);
}

void DisplayTopologyMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    const std::vector<QRectF> tiles = tileFrames();
    // The layout returns one frame per display in the same order, which is what lets one index
    // serve both vectors.
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        paintTile(painter, tiles[index], displays_[index]);
    }
}

void DisplayTopologyMap::paintTileFace(QPainter& painter, const QRectF& frame, bool active,
                                       const TileFace& face) const
{
    const bool dark = scheme_ == ColorScheme::dark;
    if (active) {
        const QColor brand = CorvellaPalette::brand().base;
        ContinuousCorners::fillOutlined(painter, frame, face.cornerRadius,
                                        SystemColors::withOpacity(brand, dark ? face.active.dark : face.active.light),
                                        brand, face.activeLineWidth);
    } else {
        const QColor primary = SystemColors::primary(scheme_);
        ContinuousCorners::fillOutlined(painter, frame, face.cornerRadius,
                                        SystemColors::withOpacity(primary, dark ? face.idle.dark : face.idle.light),
                                        SystemColors::withOpacity(primary, 0.24), 0.75);
    }
}

std::optional<std::size_t> DisplayTopologyMap::tileAt(QPointF position) const
{
    const std::vector<QRectF> tiles = tileFrames();
    // Tiles are painted in ascending order, so later ones lie on top, and the minimum tile size
    // can make them overlap. Searching backwards returns the one the user sees: where tiles 0 and
    // 2 overlap, the result is 2. The decrement inside the condition keeps the unsigned index from
    // wrapping, and an empty list skips the loop.
    for (std::size_t index = tiles.size(); index-- > 0;) {
        if (tiles[index].contains(position)) {
            return index;
        }
    }
    return std::nullopt;
}

void DisplayTopologyMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press between tiles stores no index, so the release that follows selects nothing.
    pressedTile_ = tileAt(event->position());
}

void DisplayTopologyMap::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Taking the index out clears it on every path below, and before the callback runs.
    const std::optional<std::size_t> pressed = std::exchange(pressedTile_, std::nullopt);
    // Dragging to another tile or off the tiles before letting go cancels the click. An empty
    // std::function would throw when called, hence the last test.
    if (!pressed || tileAt(event->position()) != pressed || !onSelectDisplay_) {
        return;
    }
    // A copy: the callback may change the displays shown.
    const DisplayInfo display = displays_[*pressed];
    onSelectDisplay_(display);
}

} // namespace corvella
