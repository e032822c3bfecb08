/*
 * Paints a thin translucent line whose colour depends only on the scheme.
 */
#include "ui/design/CorvellaHairline.h"

#include <QPainter>

namespace corvella {

CorvellaHairline::CorvellaHairline(ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , scheme_(scheme)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CorvellaHairline::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

QColor CorvellaHairline::lineColor(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.1f) : QColor::fromRgbF(0, 0, 0, 0.09f);
}

void CorvellaHairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Needed for the fractional height: at one device pixel per unit the line covers three
    // quarters of its row, so an alpha of 0.1 shows as about 0.075.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, width(), lineHeight), lineColor(scheme_));
}

} // namespace corvella
