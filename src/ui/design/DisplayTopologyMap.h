#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "core/DisplaySelection.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/DisplayTopology.h"

namespace corvella {

// A map of the attached displays, one tile per display, scaled and placed as
// the displays are arranged (DisplayTopology::tileFrames with the map's
// metrics). A click on a tile calls `onSelectDisplay` with its display (the
// tile drawn last wins where tiles overlap). The dashboard and the settings
// window each draw the map in their own way.
class DisplayTopologyMap : public QWidget {
    Q_OBJECT

public:
    void setDisplays(std::vector<DisplayInfo> displays, std::optional<DisplayInfo> activeDisplay);
    void setColorScheme(ColorScheme scheme);

    // The tiles' frames at the map's present size, one per display.
    std::vector<QRectF> tileFrames() const;

protected:
    DisplayTopologyMap(DisplayTopology::CanvasMetrics metrics, std::function<void(const DisplayInfo&)> onSelectDisplay,
                       ColorScheme scheme, QWidget* parent);

    // Draws the map: its background and the display of each tile.
    virtual void paintMap(QPainter& painter, const std::vector<QRectF>& tiles) const = 0;

    const std::vector<DisplayInfo>& displays() const { return displays_; }
    bool isActive(const DisplayInfo& display) const;
    ColorScheme colorScheme() const { return scheme_; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<std::size_t> tileAt(QPointF position) const;

    DisplayTopology::CanvasMetrics metrics_;
    std::function<void(const DisplayInfo&)> onSelectDisplay_;
    ColorScheme scheme_;
    std::vector<DisplayInfo> displays_;
    std::optional<DisplayInfo> activeDisplay_;
    std::optional<std::size_t> pressedTile_;
};

} // namespace corvella
