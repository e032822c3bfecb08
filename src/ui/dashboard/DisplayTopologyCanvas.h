#pragma once

#include <functional>

#include "ui/design/DisplayTopologyMap.h"

namespace corvella {

// The display topology card's strip of the attached displays, 62 high: each
// display a small rounded tile reading "MBP" (built in) or "EXT", the active
// one in the brand colour. A click on a tile selects its display.
class DisplayTopologyCanvas : public DisplayTopologyMap {
    Q_OBJECT

public:
    static constexpr int canvasHeight = 62;

    DisplayTopologyCanvas(std::function<void(const DisplayInfo&)> onSelectDisplay, ColorScheme scheme,
                          QWidget* parent = nullptr);

protected:
    void paintBackground(QPainter& painter) const override;
    void paintTile(QPainter& painter, const QRectF& frame, const DisplayInfo& display) const override;
};

} // namespace corvella
