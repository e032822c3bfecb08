/*
 * Draws a button entirely from its Look, with the shape first and the label over it. The label is
 * rebuilt from the current look, text and rotation whenever it is measured or painted, so sizeHint
 * and paintEvent work from the same description. Changing the look renews the size policy, the
 * layout and the picture, while turning the symbol only repaints.
 */
#include "ui/design/PlainButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

#include "ui/design/ContinuousCorners.h"

namespace corvella {

namespace {

constexpr double pressedOpacity = 0.7;
constexpr double disabledOpacity = 0.5;

// An empty path means there is no shape, and paintShape then draws neither fill nor outline. The
// capsule takes its radius from the frame's height, so it ignores cornerRadius.
QPainterPath shapePath(PlainButton::Shape shape, const QRectF& frame, double cornerRadius)
{
    QPainterPath path;
    switch (shape) {
    case PlainButton::Shape::none:
        break;
    case PlainButton::Shape::capsule:
        path = ContinuousCorners::roundedRect(frame, frame.height() / 2);
        break;
    case PlainButton::Shape::roundedRect:
        path = ContinuousCorners::roundedRect(frame, cornerRadius);
        break;
    case PlainButton::Shape::circle:
        path.addEllipse(frame);
        break;
    }
    return path;
}

} // namespace

PlainButton::PlainButton(Look look, QWidget* parent)
    : QAbstractButton(parent)
    , look_(std::move(look))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(look_.fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PlainButton::PlainButton(const QString& text, Look look, std::function<void()> onClick, QWidget* parent)
    : PlainButton(std::move(look), parent)
{
    setText(text);
    // An empty function is not connected, because calling one on a click would throw.
    if (onClick) {
        connect(this, &QAbstractButton::clicked, this, std::move(onClick));
    }
}

PlainButton* PlainButton::badge(const QString& text, Look look, QWidget* parent)
{
    auto* button = new PlainButton(std::move(look), parent);
    button->setText(text);
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

void PlainButton::setLook(const Look& look)
{
    // An equal look returns early, so setting the same look repeatedly costs no layout pass or
    // repaint.
    if (look_ == look) {
        return;
    }
    look_ = look;
    setSizePolicy(look_.fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The new look may change sizeHint, and the parent layout asks for it again only when told to.
    updateGeometry();
    update();
}

void PlainButton::setSymbolRotation(double degrees)
{
    if (symbolRotation_ != degrees) {
        symbolRotation_ = degrees;
        update();
    }
}

SymbolTextLine PlainButton::label() const
{
    SymbolTextLine line{text(), look_.textStyle.font(*this), look_.foreground};
    if (!look_.symbol.empty()) {
        line.symbol = SymbolTextLine::Symbol{look_.symbol, look_.symbolPoints, look_.foreground, look_.symbolTrails,
                                             symbolRotation_};
    }
    if (look_.dot) {
        line.dot = SymbolTextLine::Dot{*look_.dot, look_.dotDiameter};
    }
    line.spacing = look_.spacing;
    line.minimumTextWidth = look_.minimumTextWidth;
    return line;
}

QSize PlainButton::sizeHint() const
{
    const QSizeF content = label().size(*this);
    // A fixed width or height replaces both the content's size and the padding. Otherwise a label
    // 40.2 wide with a padding of 8 gives 56.2, rounded up to 57 so that the label is not cut off.
    const double width = look_.width.value_or(content.width() + 2 * look_.horizontalPadding);
    const double height = look_.height.value_or(content.height() + 2 * look_.verticalPadding);
    return {int(std::ceil(width)), int(std::ceil(height))};
}

// Equal to the size hint, so a layout does not squeeze the button below its label and padding.
QSize PlainButton::minimumSizeHint() const { return sizeHint(); }

void PlainButton::paintShape(QPainter& painter) const
{
    const QRectF frame(rect());
    const QPainterPath shape = shapePath(look_.shape, frame, look_.cornerRadius);
    if (shape.isEmpty()) {
        return;
    }
    // The end colour alone selects the gradient, so a gradient may start from a fully transparent
    // fill.
    if (look_.fillEnd) {
        // In the shape's own unit square, so the gradient runs corner to corner
        // whatever the button's proportions.
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, look_.fill);
        gradient.setColorAt(1, *look_.fillEnd);
        painter.fillPath(shape, gradient);
    } else if (look_.fill.alpha() > 0) {
        painter.fillPath(shape, look_.fill);
    }
    if (look_.outline.alpha() > 0) {
        // A stroke lies half on each side of its path, so the path moves in by half the width to
        // keep the line inside the frame. At 0.75 wide the inset is 0.375, and a corner radius of
        // 8 becomes 7.625, which keeps both curves parallel.
        const double inset = look_.outlineWidth / 2;
        const QRectF edge = frame.adjusted(inset, inset, -inset, -inset);
        painter.strokePath(shapePath(look_.shape, edge, look_.cornerRadius - inset),
                           QPen(look_.outline, look_.outlineWidth));
    }
}

void PlainButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Disabled is tested first, so the two opacities are never combined.
    if (!isEnabled()) {
        painter.setOpacity(disabledOpacity);
    } else if (isDown()) {
        painter.setOpacity(pressedOpacity);
    }
    paintShape(painter);
    label().paint(painter, QRectF(rect()));
}

} // namespace corvella
