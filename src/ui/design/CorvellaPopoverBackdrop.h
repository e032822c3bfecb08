#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "ui/design/ColorScheme.h"

class QPainter;

namespace corvella {

// The translucent backdrop behind the popover, the windows and the overlay
// panels: a diagonal gradient (top-left to bottom-right) over a solid base,
// which stands in for the blurred material (no blur exists without a
// compositor). It fills whatever frame it is given.
class CorvellaPopoverBackdrop : public QWidget {
    Q_OBJECT

public:
    struct Colors {
        QColor base;          // the opaque material stand-in under the gradient
        QColor gradientStart; // top-left
        QColor gradientEnd;   // bottom-right
    };

    explicit CorvellaPopoverBackdrop(ColorScheme scheme, QWidget* parent = nullptr);

    void setColorScheme(ColorScheme scheme);

    static Colors colors(ColorScheme scheme);
    static void paint(QPainter& painter, const QRectF& frame, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorScheme scheme_;
};

} // namespace corvella
