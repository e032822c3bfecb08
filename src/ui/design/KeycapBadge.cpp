/*
 * Measures and draws a text label inside a rounded, outlined cap. The static size and paint do the
 * work for a given device or painter, and the widget's sizeHint and paintEvent only pass its
 * stored state to them, so a cap in a painted row looks like the widget. Both take the font from
 * labelFont, which keeps the measured size and the drawn text in step. Setters act only on a real
 * change.
 */
#include "ui/design/KeycapBadge.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"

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
        // The label decides the width, so the layout has to ask for sizeHint again; the other
        // setters change only colours and need just a repaint.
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

QFont KeycapBadge::labelFont(const QPaintDevice& device)
{
    return DesignFonts::font(9.5, FontWeight::semibold, FontDesign::monospaced, device);
}

QSizeF KeycapBadge::size(const QString& label, const QPaintDevice& device)
{
    const QFontMetricsF metrics(labelFont(device));
    return {metrics.horizontalAdvance(label) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

QSize KeycapBadge::sizeHint() const
{
    const QSizeF exact = size(label_, *this);
    // Rounded up, since rounding down would cut into the padding: 31.2 by 14.5 becomes 32 by 15.
    return {int(std::ceil(exact.width())), int(std::ceil(exact.height()))};
}

QSize KeycapBadge::minimumSizeHint() const { return sizeHint(); }

void KeycapBadge::paint(QPainter& painter, const QRectF& frame, const QString& label, bool prominent,
                        ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    const QColor white = Qt::white;
    // A prominent cap uses white at the same opacities in both schemes; only a plain one depends
    // on the scheme.
    const QColor fill =
        prominent ? SystemColors::withOpacity(white, 0.18) : SystemColors::withOpacity(primary, dark ? 0.09 : 0.07);
    const QColor outline =
        prominent ? SystemColors::withOpacity(white, 0.24) : SystemColors::withOpacity(primary, dark ? 0.12 : 0.1);
    const QColor text = prominent ? SystemColors::withOpacity(white, 0.92) : SystemColors::secondary(scheme);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double lineWidth = 0.5;
    const double inset = lineWidth / 2;
    painter.setPen(QPen(outline, lineWidth));
    painter.setBrush(fill);
    // A stroke lies half on each side of its path, so the path moves in by 0.25 to keep the 0.5
    // wide outline within the frame.
    painter.drawPath(ContinuousCorners::roundedRect(frame.adjusted(inset, inset, -inset, -inset), cornerRadius));
    painter.setFont(labelFont(*painter.device()));
    painter.setPen(text);
    painter.drawText(frame, Qt::AlignCenter, label);
    painter.restore();
}

void KeycapBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), label_, prominent_, scheme_);
}

} // namespace corvella
