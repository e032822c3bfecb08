#pragma once

#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <array>

#include "platform/Scheduler.h"
#include "ui/design/ColorScheme.h"
#include "ui/onboarding/ScheduledTransition.h"

namespace corvella {

// The welcome step's demonstration: six numbered window tiles on a tray,
// either snapped into a tidy 3 × 2 grid or piled up in overlapping messy
// frames. Switching moves every tile from where it is drawn to its new frame
// along the curve it is given. Tile 1 is the highlighted one; later tiles lie
// on top of earlier ones.
class OnboardingGridDemoCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int tileCount = 6;
    static constexpr int canvasHeight = 126;
    // Neither side of a tile is ever drawn shorter.
    static constexpr double minimumTileSide = 12;

    // The messy frames as fractions of the canvas (x, y, width, height).
    static const std::array<QRectF, tileCount>& messyRects();

    OnboardingGridDemoCanvas(bool isTiled, Scheduler& scheduler, ColorScheme scheme, QWidget* parent = nullptr);

    bool isTiled() const { return isTiled_; }
    void setTiled(bool isTiled, const TransitionCurve& curve);

    // Where tile `index` (0 to 5) rests on a canvas of `canvasSize`, from its
    // top-left corner.
    static QRectF tileFrame(int index, bool isTiled, QSizeF canvasSize);
    // Where it is drawn now.
    QRectF displayedTileFrame(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintTray(QPainter& painter) const;
    void paintTile(QPainter& painter, int index) const;

    bool isTiled_;
    ColorScheme scheme_;
    std::array<QRectF, tileCount> from_{};
    double progress_ = 1;
    ScheduledTransition transition_;
};

} // namespace corvella
