#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

#include "ui/design/ColorScheme.h"
#include "windows/SlotSnapshot.h"

class QPainter;
class QPainterPath;

namespace corvella {

// One tile of the stage as the canvas paints it: the window's slot number,
// app icon and (on tall tiles) title, in the accent of its state, with
// promote and zoom buttons while the pointer is over it.
struct SlotTileView {
    SlotSnapshot slot;
    bool isZoomed = false;
    bool isDropTargeted = false;
    bool isPreviewingHover = false;
    // The mapped cell's size, before the tile's 12-point minimum.
    double tileWidth = 0;
    double tileHeight = 0;
    bool isHovering = false;
    // How far the hover look has faded in, from 0 to 1.
    double hoverLevel = 0;

    static constexpr double cornerRadius = 6;
    static constexpr double buttonSize = 15;

    // Smaller paddings, icon and title below 86 × 48.
    bool isCompact() const;
    // Wide tiles outside a preview have the hover buttons, drawn as far as
    // the hover has faded in; slot 1, having nowhere to be promoted to, has
    // no promote button.
    bool hasHoverButtons() const;
    bool hasPromoteButton() const;
    // While the pointer is over the tile its buttons show and answer clicks.
    bool showsHoverButtons() const;
    bool showsPromoteButton() const;
    bool showsTitle() const;
    // Amber while zoomed, else the brand colour while focused, else the
    // app's own.
    QColor accent() const;
    // "Ghostty — zsh (Slot 2)".
    QString toolTip() const;
    const char* zoomSymbol() const;
    QString zoomToolTip() const;

    // The buttons' frames in a tile drawn at `frame`, when they show.
    std::optional<QRectF> promoteButtonFrame(const QRectF& frame) const;
    std::optional<QRectF> zoomButtonFrame(const QRectF& frame) const;

    void paint(QPainter& painter, const QRectF& frame, ColorScheme scheme) const;

private:
    double padding() const;
    // The header row's buttons, trailing: the zoom button last, the promote
    // button before it.
    QRectF headerButtonFrame(const QRectF& frame, int fromTrailingEdge) const;
    // Focused or zoomed: the badge and the outline take the accent.
    bool isMarked() const;

    void paintBackground(QPainter& painter, const QPainterPath& shape, const QRectF& frame, ColorScheme scheme) const;
    void paintHeader(QPainter& painter, const QRectF& frame, ColorScheme scheme) const;
    void paintHoverButtons(QPainter& painter, const QRectF& frame, ColorScheme scheme) const;
    void paintTitle(QPainter& painter, const QRectF& frame, ColorScheme scheme) const;
    void paintOutline(QPainter& painter, const QRectF& frame, ColorScheme scheme) const;
};

} // namespace corvella
