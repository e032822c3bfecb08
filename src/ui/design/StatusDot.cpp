/*
 * Paints one filled circle in a widget of fixed size. A new colour schedules a repaint, while the
 * diameter is set once by the constructor.
 */
#include "ui/design/StatusDot.h"

#include <QPainter>

#include <cmath>

namespace corvella {

StatusDot::StatusDot(double diameter, QColor color, QWidget* parent)
    : QWidget(parent)
    , diameter_(diameter)
    , color_(color)
{
    setFixedSize(sizeHint());
}

void StatusDot::setColor(const QColor& color)
{
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QSize StatusDot::sizeHint() const
{
    const int side = int(std::ceil(diameter_));
    return {side, side};
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    // A diameter of 7.5 gives a side of 8, so the circle starts 0.25 in from the edges.
    painter.drawEllipse(QRectF((width() - diameter_) / 2, (height() - diameter_) / 2, diameter_, diameter_));
}

} // namespace corvella
