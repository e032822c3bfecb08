#pragma once

#include <QWidget>

#include <optional>

#include "ui/design/ColorScheme.h"

class QScrollBar;
class QTimer;
class QVariantAnimation;

namespace corvella {

// A thin scroll knob drawn over the right edge of a scroll area's content,
// taking no room of its own. It appears while the content scrolls, fades out
// once scrolling rests, and stays hidden while everything fits. It drives the
// area's own (hidden) vertical scroll bar, so scrolling stays with the area.
class OverlayScroller : public QWidget {
    Q_OBJECT

public:
    static constexpr int scrollerWidth = 11;
    static constexpr double knobWidth = 6;
    static constexpr double minimumKnobLength = 18;

    OverlayScroller(QScrollBar& scrollBar, ColorScheme scheme, QWidget* parent);

    void setColorScheme(ColorScheme scheme);

    // Whether the knob shows now (it may be fading out).
    bool isShown() const { return opacity_ > 0; }
    bool isScrollable() const;

    // The knob's rectangle for a scroll position, in this widget.
    QRectF knobRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void reveal();
    void fadeOut();
    void setOpacity(double opacity);
    int valueForKnobTop(double knobTop) const;

    QScrollBar& scrollBar_;
    ColorScheme scheme_;
    double opacity_ = 0;
    bool isHovered_ = false;
    std::optional<double> dragOffset_; // pointer position inside the knob while dragging
    QTimer* restTimer_;
    QVariantAnimation* fade_;
};

} // namespace corvella
