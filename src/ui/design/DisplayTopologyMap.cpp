#include "ui/design/DisplayTopologyMap.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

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
    if (displays_ == displays && activeDisplay_ == activeDisplay) {
        return;
    }
    displays_ = std::move(displays);
    activeDisplay_ = std::move(activeDisplay);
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
    paintMap(painter, tileFrames());
}

std::optional<std::size_t> DisplayTopologyMap::tileAt(QPointF position) const
{
    const std::vector<QRectF> tiles = tileFrames();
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
    pressedTile_ = tileAt(event->position());
}

void DisplayTopologyMap::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::optional<std::size_t> pressed = std::exchange(pressedTile_, std::nullopt);
    if (!pressed || tileAt(event->position()) != pressed || !onSelectDisplay_) {
        return;
    }
    // A copy: the callback may change the displays shown.
    const DisplayInfo display = displays_[*pressed];
    onSelectDisplay_(display);
}

} // namespace corvella
