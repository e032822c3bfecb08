#pragma once

#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Geometry.h"
#include "core/Grid.h"
#include "core/LayoutPreset.h"
#include "ui/dashboard/SlotTileView.h"
#include "ui/design/ColorScheme.h"
#include "windows/SlotSnapshot.h"

class QPainter;
class QVariantAnimation;

namespace corvella {

class QueuedRefresh;
class SpringAnimation;

// The stage of the live grid card: the active display's usable area as a
// rounded panel, with one tile per arranged window in its cell of the preset
// (the hovered one while previewing), or numbered ghost cells and, with
// trust, an "Open Managed App" button when nothing is arranged. Tiles glide
// to their new cells when the preset, spacing or order changes.
//
// A click on a tile focuses its window, its hover buttons promote or zoom
// it, and dragging one tile onto another swaps their slots. Drops of plain
// text from anywhere are taken: a window id dropped on a tile other than its
// own is passed on, even one that is not in the grid.
//
// The canvas holds the dashboard's refresh while its drag runs, so nothing it
// shows changes under the drag's nested event loop.
class MonitorStageCanvas : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        Rect usableFrame;
        std::vector<SlotSnapshot> slots;
        LayoutPreset preset = Grid::defaultPreset;
        bool isPreviewingHover = false;
        double gapSize = Grid::defaultGap;
        double outerMargin = Grid::defaultOuterMargin;
        double mainRatio = Grid::defaultMainRatio;
        std::optional<std::uint32_t> zoomedWindowID;
        bool isTrusted = true;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    struct Callbacks {
        std::function<void(std::uint32_t windowID)> onFocusSlot;
        std::function<void(std::uint32_t windowID)> onZoomSlot;
        std::function<void(std::uint32_t windowID)> onPromoteSlot;
        std::function<void(std::uint32_t dragged, std::uint32_t target)> onSwapSlots;
        std::function<void()> onLaunchTerminal;
    };

    // Where a tile lies in the canvas and what it shows.
    struct Tile {
        QRectF frame;
        SlotTileView view;
    };

    MonitorStageCanvas(Callbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme, QWidget* parent = nullptr);

    const Inputs& inputs() const { return inputs_; }
    void setInputs(const Inputs& inputs);
    void setColorScheme(ColorScheme scheme);

    // The cells the canvas lays out: the preset's capacity when nothing is
    // arranged, else one per slot up to the capacity.
    static std::vector<Rect> plannedCells(const Inputs& inputs);

    // What the canvas draws now, in its coordinates (where the tiles rest
    // once they have glided into place).
    QRectF stageRect() const;
    std::vector<QRectF> ghostFrames() const;
    std::vector<Tile> tiles() const;
    std::optional<QRectF> launchButtonFrame() const;
    std::optional<std::uint32_t> dropTargetSlotID() const { return dropTargetSlotID_; }
    std::optional<std::uint32_t> hoveredSlotID() const { return hoveredSlotID_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What a press or a tool tip is over.
    struct Hit {
        enum class Part { tile, promoteButton, zoomButton, launchButton };
        Part part = Part::tile;
        std::uint32_t windowID = 0;

        friend bool operator==(const Hit&, const Hit&) = default;
    };

    struct Press {
        Hit hit;
        QPointF position;
    };

    // The mapped cell rectangles in the canvas (not yet held to their
    // minimum sizes), one per planned cell.
    std::vector<QRectF> mappedCells() const;
    // Where a tile or ghost is drawn now: on its way from where it was when
    // the layout changed to where it rests.
    QRectF shownFrame(const QRectF& resting, const std::optional<QRectF>& start) const;
    std::optional<Tile> tileAt(QPointF position) const;
    std::optional<Hit> hitAt(QPointF position) const;
    SlotTileView tileView(const SlotSnapshot& slot, const QRectF& mapped) const;

    void captureLayoutStarts();
    void setHoveredSlot(std::optional<std::uint32_t> windowID);
    double hoverLevel(std::uint32_t windowID) const;
    void startDrag(const Tile& tile, QPointF position);
    void activate(const Hit& hit);

    void paintGhost(QPainter& painter, const QRectF& frame, std::size_t index) const;
    void paintLaunchButton(QPainter& painter, const QRectF& frame) const;

    Callbacks callbacks_;
    QueuedRefresh& refresh_;
    ColorScheme scheme_;
    Inputs inputs_;

    // The layout spring: 0 where the shapes started, 1 where they rest.
    SpringAnimation* layoutSpring_;
    double layoutProgress_ = 1;
    std::map<std::uint32_t, QRectF> tileStarts_;
    std::vector<QRectF> ghostStarts_;

    // The hover fade: the hovered tile fades in while the last one fades out.
    QVariantAnimation* hoverFade_;
    std::optional<std::uint32_t> hoveredSlotID_;
    std::optional<std::uint32_t> fadingSlotID_;
    double hoverStartLevel_ = 0;
    double fadingStartLevel_ = 0;

    std::optional<Press> press_;
    std::optional<std::uint32_t> dropTargetSlotID_;
};

} // namespace corvella
