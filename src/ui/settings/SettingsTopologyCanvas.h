#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "core/DisplaySelection.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

// The Displays pane's map of the attached displays: a plate with one tile
// per display, scaled and placed as the displays are arranged, the active
// one in the brand colour. A click on a tile calls `onSelectDisplay` with its
// display (the tile drawn last wins where tiles overlap).
class SettingsTopologyCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int canvasHeight = 120;

    SettingsTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay, ColorScheme scheme,
                           QWidget* parent = nullptr);

    void setDisplays(std::vector<DisplayInfo> displays, std::optional<DisplayInfo> activeDisplay);

    // The tiles' frames at the canvas's present size, one per display.
    std::vector<QRectF> tileFrames() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<std::size_t> tileAt(QPointF position) const;
    void paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const;

    std::function<void(const DisplayInfo&)> onSelectDisplay_;
    ColorScheme scheme_;
    std::vector<DisplayInfo> displays_;
    std::optional<DisplayInfo> activeDisplay_;
    std::optional<std::size_t> pressedTile_;
};

} // namespace corvella
