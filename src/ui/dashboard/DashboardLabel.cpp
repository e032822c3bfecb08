/*
 * Draws one elided line of text and reports its size to the layout. The setters skip equal values
 * and otherwise schedule a repaint, which asks color() for the colour to use.
 */
#include "ui/dashboard/DashboardLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "ui/design/ElidedLine.h"
#include "ui/design/SystemColors.h"

namespace corvella {

DashboardLabel::DashboardLabel(QString text, TextStyle style, TextTone tone, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , text_(std::move(text))
    , style_(style)
    , tone_(tone)
    , scheme_(scheme)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DashboardLabel::setText(const QString& text)
{
    if (text_ != text) {
        text_ = text;
        // The preferred width follows the text, so the layout must ask again; colour changes need
        // only a repaint.
        updateGeometry();
        update();
    }
}

void DashboardLabel::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

void DashboardLabel::setColor(std::optional<QColor> color)
{
    if (color_ != color) {
        color_ = color;
        update();
    }
}

QColor DashboardLabel::color() const
{
    if (color_) {
        return *color_;
    }
    return tone_ == TextTone::primary ? SystemColors::primary(scheme_) : SystemColors::secondary(scheme_);
}

QSize DashboardLabel::sizeHint() const
{
    const QFontMetricsF metrics(style_.font(*this));
    // Rounded up, so that a text 41.2 wide gets 42 and is not elided in its own preferred size.
    return {int(std::ceil(metrics.horizontalAdvance(text_))), int(std::ceil(metrics.height()))};
}

// A minimum width of 0 lets a tight layout squeeze the label, while the height stays fixed.
QSize DashboardLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void DashboardLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ElidedLine::draw(painter, text_, style_.font(*this), color(), QRectF(rect()));
}

} // namespace corvella
