/*
 * Draws a push button from a Look: first the fill, then a centred label. The label is built anew
 * from the current text and look for both measuring and painting, so the size hint matches what is
 * drawn. The painting reads the pressed state each time and fades the button while it is held
 * down.
 */
#include "ui/onboarding/OnboardingButton.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {

namespace {

constexpr double pressedOpacity = 0.7;

} // namespace

OnboardingButton::OnboardingButton(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent)
    , look_(std::move(look))
{
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(look_.fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // QWidget::update has several overloads; qOverload picks the one without arguments.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

SymbolTextLine OnboardingButton::label() const
{
    // The values follow the struct's field order. The dot and the minimum text width keep their
    // defaults.
    SymbolTextLine line{text(), look_.text.font(*this), look_.textColor, std::nullopt, look_.spacing};
    if (look_.symbol) {
        line.symbol =
            SymbolTextLine::Symbol{look_.symbol->name, look_.symbol->points, look_.textColor, look_.symbol->trailing};
    }
    return line;
}

QSize OnboardingButton::sizeHint() const
{
    const QSizeF content = label().size(*this);
    // A height of zero or less means the label's own height, with no padding added.
    const double height = look_.height > 0 ? look_.height : content.height();
    return {int(std::ceil(content.width() + 2 * look_.horizontalPadding)), int(std::ceil(height))};
}

QSize OnboardingButton::minimumSizeHint() const { return sizeHint(); }

void OnboardingButton::paintFill(QPainter& painter) const
{
    if (look_.fill == Fill::none) {
        return;
    }
    const QPainterPath shape = ContinuousCorners::roundedRect(QRectF(rect()), look_.cornerRadius);
    if (look_.fill == Fill::solid) {
        painter.fillPath(shape, look_.fillColor);
        return;
    }
    QLinearGradient gradient(0, 0, 1, 1);
    // Object mode measures the gradient in fractions of the shape's bounds, so 0,0 to 1,1 runs
    // from corner to corner at any button size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, CorvellaPalette::brand().base);
    gradient.setColorAt(1, CorvellaPalette::brand().deep);
    painter.fillPath(shape, gradient);
}

void OnboardingButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (isDown()) {
        painter.setOpacity(pressedOpacity);
    }
    paintFill(painter);
    label().paint(painter, QRectF(rect()));
}

} // namespace corvella
