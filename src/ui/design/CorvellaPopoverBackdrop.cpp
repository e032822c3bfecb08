#include "ui/design/CorvellaPopoverBackdrop.h"

#include <QLinearGradient>
#include <QPainter>

namespace corvella {

CorvellaPopoverBackdrop::CorvellaPopoverBackdrop(ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , scheme_(scheme)
{
}

void CorvellaPopoverBackdrop::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

CorvellaPopoverBackdrop::Colors CorvellaPopoverBackdrop::colors(ColorScheme scheme)
{
    // The base is the appearance's window background, the colour the material
    // shows over an even surface.
    if (scheme == ColorScheme::dark) {
        return {QColor::fromRgbF(0.196f, 0.196f, 0.196f), QColor::fromRgbF(0.10f, 0.11f, 0.16f, 0.62f),
                QColor::fromRgbF(0.07f, 0.08f, 0.11f, 0.74f)};
    }
    return {QColor::fromRgbF(0.925f, 0.925f, 0.925f), QColor::fromRgbF(0.93f, 0.94f, 0.97f, 0.84f),
            QColor::fromRgbF(0.90f, 0.92f, 0.96f, 0.90f)};
}

void CorvellaPopoverBackdrop::paint(QPainter& painter, const QRectF& frame, ColorScheme scheme)
{
    const Colors palette = colors(scheme);
    // Object mode spans the gradient over the frame's own unit square, so the
    // diagonal runs corner to corner whatever the aspect ratio.
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, palette.gradientStart);
    gradient.setColorAt(1, palette.gradientEnd);
    painter.fillRect(frame, palette.base);
    painter.fillRect(frame, gradient);
}

void CorvellaPopoverBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), scheme_);
}

} // namespace corvella
