#pragma once

#include <functional>

#include "ui/design/DisplayTopologyMap.h"

namespace corvella {

// The Displays pane's map of the attached displays: a plate with one tile
// per display, each named with its size, the active one in the brand colour.
class SettingsTopologyCanvas : public DisplayTopologyMap {
    Q_OBJECT

public:
    static constexpr int canvasHeight = 120;

    SettingsTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay, ColorScheme scheme,
                           QWidget* parent = nullptr);

protected:
    void paintBackground(QPainter& painter) const override;
    void paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const override;
};

} // namespace corvella
