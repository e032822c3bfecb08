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
    // An opacity for each appearance.
    struct Tint {
        double dark;
        double light;
    };

    // A tile's face: the active display's tile tinted with the brand colour
    // and outlined in it, the others tinted with the primary text colour and
    // outlined faintly.
    struct TileFace {
        double cornerRadius;
        Tint active;
        double activeLineWidth;
        Tint idle;
    };

    void setDisplays(std::vector<DisplayInfo> displays, std::optional<DisplayInfo> activeDisplay);
    void setColorScheme(ColorScheme scheme);

    // The tiles' frames at the map's present size, one per display.
    std::vector<QRectF> tileFrames() const;

protected:
    DisplayTopologyMap(DisplayTopology::CanvasMetrics metrics, std::function<void(const DisplayInfo&)> onSelectDisplay,
                       ColorScheme scheme, QWidget* parent);

    // The map's background, drawn under the tiles.
    virtual void paintBackground(QPainter& painter) const = 0;
    // One display's tile in its frame.
    virtual void paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const = 0;
    void paintTileFace(QPainter& painter, const QRectF& frame, bool active, const TileFace& face) const;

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
