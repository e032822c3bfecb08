/*
 * Draws a one-row button from a Look value and turns a left press and release into a call of its
 * callback. The same width measurements serve the size hint and the painting, so the row is
 * centred by the numbers that sized it. A press and its release are linked by one flag.
 */
#include "ui/dashboard/DashboardButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

QPainterPath shapePath(DashboardButton::Shape shape, const QRectF& frame, double cornerRadius)
{
    QPainterPath path;
    switch (shape) {
    case DashboardButton::Shape::none:
        // The path stays empty, which makes paintEvent skip both fill and outline.
        break;
    case DashboardButton::Shape::capsule:
        path = ContinuousCorners::roundedRect(frame, frame.height() / 2);
        break;
    case DashboardButton::Shape::roundedRect:
        path = ContinuousCorners::roundedRect(frame, cornerRadius);
        break;
    case DashboardButton::Shape::circle:
        path.addEllipse(frame);
        break;
    }
    return path;
}

} // namespace

DashboardButton::DashboardButton(Look look, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
    , onClick_(std::move(onClick))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DashboardButton::setLook(const Look& look)
{
    if (look_ == look) {
        return;
    }
    look_ = look;
    // A new look can change the size hint, so the layout is told as well as the painter. A
    // rotation changes no measurement and needs just a repaint.
    updateGeometry();
    update();
}

void DashboardButton::setSymbolRotation(double degrees)
{
    if (symbolRotation_ != degrees) {
        symbolRotation_ = degrees;
        update();
    }
}

double DashboardButton::symbolWidth() const
{
    return DashboardPainting::symbolWidth(look_.symbol, look_.symbolPoints, *this);
}

double DashboardButton::textWidth() const { return DashboardPainting::textWidth(look_.text, look_.textStyle, *this); }

double DashboardButton::contentWidth() const
{
    double width = 0;
    int parts = 0;
    for (const double part : {look_.dot ? dotDiameter : 0.0, symbolWidth(), textWidth()}) {
        if (part > 0) {
            width += part;
            ++parts;
        }
    }
    // Spacing counts only between parts that have a width. A dot of 5.5, a symbol of 10 and a text
    // of 30 with spacing 4 give 45.5 + 2 * 4 = 53.5; with no parts the max keeps the spacing at
    // zero.
    return width + look_.spacing * std::max(parts - 1, 0);
}

QSize DashboardButton::sizeHint() const
{
    // A fixed width replaces content and padding together. Otherwise a content of 53.5 with
    // padding 8 gives 69.5, rounded up to 70 so that nothing is cut off.
    const double width = look_.width.value_or(contentWidth() + 2 * look_.horizontalPadding);
    return {int(std::ceil(width)), int(std::ceil(look_.height))};
}

QSize DashboardButton::minimumSizeHint() const { return sizeHint(); }

void DashboardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // The pen is centred on the path, so moving the path in by half its width, 0.375, keeps the
    // whole outline inside the widget.
    const double inset = outlineWidth / 2;
    const QPainterPath shape = shapePath(look_.shape, frame.adjusted(inset, inset, -inset, -inset), look_.cornerRadius);
    if (!shape.isEmpty()) {
        painter.fillPath(shape, look_.fill);
        painter.strokePath(shape, QPen(look_.outline, outlineWidth));
    }

    // This turns negative when a fixed width is smaller than the content, which then overflows
    // equally on both sides.
    double x = (frame.width() - contentWidth()) / 2;
    const double midY = frame.height() / 2;
    if (look_.dot) {
        QPainterPath dot;
        dot.addEllipse(QRectF(x, midY - dotDiameter / 2, dotDiameter, dotDiameter));
        painter.fillPath(dot, *look_.dot);
        x += dotDiameter + look_.spacing;
    }
    if (const double width = symbolWidth(); width > 0) {
        const QRectF box(x, 0, width, frame.height());
        painter.save();
        // Moving the origin to the box's centre and back makes the symbol turn in place; save and
        // restore keep the text after it upright.
        painter.translate(box.center());
        painter.rotate(symbolRotation_);
        painter.translate(-box.center());
        SystemSymbols::draw(painter, look_.symbol, box, look_.symbolPoints, look_.foreground);
        painter.restore();
        x += width + look_.spacing;
    }
    if (!look_.text.isEmpty()) {
        painter.setFont(look_.textStyle.font(*this));
        painter.setPen(look_.foreground);
        painter.drawText(QRectF(x, 0, textWidth() + 1, frame.height()), Qt::AlignLeft | Qt::AlignVCenter, look_.text);
    }
}

void DashboardButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The event stays accepted, so Qt sends the matching release here even if the pointer has left
    // the button.
    isPressed_ = true;
}

void DashboardButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The flag is cleared before the callback runs, and also when the release falls outside, which
    // cancels the click.
    const bool wasPressed = std::exchange(isPressed_, false);
    if (wasPressed && rect().contains(event->position().toPoint()) && onClick_) {
        // Last: the command may change what this button shows.
        onClick_();
    }
}

} // namespace corvella
