#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

#include "ui/design/ColorScheme.h"
#include "windows/SlotSnapshot.h"

class QPainter;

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
    bool showsHoverButtons() const;
    // Slot 1 has nowhere to be promoted to.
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
};

} // namespace corvella
