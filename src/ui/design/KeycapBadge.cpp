#include "ui/design/KeycapBadge.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/DesignFonts.h"

namespace corvella {

KeycapBadge::KeycapBadge(QString label, bool prominent, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , label_(std::move(label))
    , prominent_(prominent)
    , scheme_(scheme)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KeycapBadge::setLabel(const QString& label)
{
    if (label_ != label) {
        label_ = label;
        updateGeometry();
        update();
    }
}

void KeycapBadge::setProminent(bool prominent)
{
    if (prominent_ != prominent) {
        prominent_ = prominent;
        update();
    }
}

void KeycapBadge::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        update();
    }
}

QFont KeycapBadge::labelFont() const
{
    return DesignFonts::font(9.5, FontWeight::semibold, FontDesign::monospaced, *this);
}

QSize KeycapBadge::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    return {int(std::ceil(metrics.horizontalAdvance(label_) + 2 * horizontalPadding)),
            int(std::ceil(metrics.height() + 2 * verticalPadding))};
}

QSize KeycapBadge::minimumSizeHint() const { return sizeHint(); }

void KeycapBadge::paintEvent(QPaintEvent*)
{
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QColor white = Qt::white;
    const QColor fill =
        prominent_ ? SystemColors::withOpacity(white, 0.18) : SystemColors::withOpacity(primary, dark ? 0.09 : 0.07);
    const QColor outline =
        prominent_ ? SystemColors::withOpacity(white, 0.24) : SystemColors::withOpacity(primary, dark ? 0.12 : 0.1);
    const QColor text = prominent_ ? SystemColors::withOpacity(white, 0.92) : SystemColors::secondary(scheme_);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double lineWidth = 0.5;
    const double inset = lineWidth / 2;
    painter.setPen(QPen(outline, lineWidth));
    painter.setBrush(fill);
    painter.drawPath(
        ContinuousCorners::roundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius));
    painter.setFont(labelFont());
    painter.setPen(text);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, label_);
}

} // namespace corvella
