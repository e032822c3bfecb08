/*
 * Measures and paints a pill-shaped button from its PillStyle. contentSize and paintEvent take the
 * font, the text width and leadingWidth from the same sources, so the painted content fits the
 * size given to the layout. A change to one of these measurements has to be made in both.
 */
#include "ui/settings/PillButton.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/SystemSymbols.h"
#include "ui/settings/SettingsLayout.h"

namespace corvella {

namespace {

constexpr double pressedOpacity = 0.7;
constexpr double disabledOpacity = 0.5;

QFont textFont(const PillStyle& style, const QPaintDevice& device)
{
    return style.label.text.font(device);
}

} // namespace

PillStyle PillStyle::neutral(double points, double verticalPadding, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    PillStyle style;
    style.label = {{points, FontWeight::semibold, FontDesign::standard}, primary};
    style.fill = SystemColors::withOpacity(primary, 0.08);
    style.outline = SystemColors::withOpacity(primary, 0.12);
    style.verticalPadding = verticalPadding;
    return style;
}

PillButton::PillButton(const QString& text, PillStyle style, QWidget* parent)
    : QAbstractButton(parent)
    , style_(std::move(style))
{
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    // The layout keeps the pill at its size hint and neither stretches nor shrinks it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PillButton* PillButton::badge(const QString& text, PillStyle style, QWidget* parent)
{
    auto* pill = new PillButton(text, std::move(style), parent);
    // The badge stays enabled, because paintEvent would draw a disabled pill at half opacity.
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pill;
}

void PillButton::setPillStyle(PillStyle style)
{
    if (style_ == style) {
        return;
    }
    style_ = std::move(style);
    // A new style can change the size hint, so the layout must ask for it again; the repaint
    // covers styles that differ only in colour.
    updateGeometry();
    update();
}

// A symbol takes precedence over a dot, and paintEvent tests them in the same order. With the
// default sizes a symbol takes 10 + 4 = 14 and a dot 5 + 4 = 9.
double PillButton::leadingWidth() const
{
    if (!style_.symbol.empty()) {
        return style_.symbolPoints + style_.leadingSpacing;
    }
    if (style_.dot.alpha() > 0) {
        return style_.dotDiameter + style_.leadingSpacing;
    }
    return 0;
}

QSizeF PillButton::contentSize() const
{
    const QFontMetricsF metrics(textFont(style_, *this));
    const double textWidth = std::max(metrics.horizontalAdvance(text()), style_.minimumTextWidth);
    const double width = leadingWidth() + textWidth + 2 * style_.horizontalPadding;
    const double height = style_.height.value_or(metrics.height() + 2 * style_.verticalPadding);
    return {width, height};
}

QSize PillButton::sizeHint() const
{
    const QSizeF size = contentSize();
    // Rounds up so that fractions do not clip the text: a width of 50.4 becomes 51.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize PillButton::minimumSizeHint() const { return sizeHint(); }

void PillButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so it dims fill, outline and content alike. Disabled wins over
    // pressed.
    if (!isEnabled()) {
        painter.setOpacity(disabledOpacity);
    } else if (isDown()) {
        painter.setOpacity(pressedOpacity);
    }

    const QRectF frame(rect());
    const double radius = style_.cornerRadius.value_or(frame.height() / 2);
    const QPainterPath shape = ContinuousCorners::roundedRect(frame, radius);
    // With an end colour the gradient is painted even if the start colour is transparent.
    if (style_.fillEnd) {
        QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
        gradient.setColorAt(0, style_.fill);
        gradient.setColorAt(1, *style_.fillEnd);
        painter.fillPath(shape, gradient);
    } else if (style_.fill.alpha() > 0) {
        painter.fillPath(shape, style_.fill);
    }
    if (style_.outline.alpha() > 0) {
        ContinuousCorners::strokeInside(painter, frame, radius, style_.outline, style_.outlineWidth);
    }

    // The symbol or dot and the text, centred together.
    const QFont font = textFont(style_, *this);
    const QFontMetricsF metrics(font);
    const double textWidth = std::max(metrics.horizontalAdvance(text()), style_.minimumTextWidth);
    const double contentWidth = leadingWidth() + textWidth;
    // Centres on the actual width, without using the padding: content 44 wide in a frame of 80
    // starts at 18.
    double x = (frame.width() - contentWidth) / 2;
    if (!style_.symbol.empty()) {
        const QRectF box(x, 0, style_.symbolPoints, frame.height());
        SystemSymbols::draw(painter, style_.symbol, box, style_.symbolPoints, style_.label.color);
        x += leadingWidth();
    } else if (style_.dot.alpha() > 0) {
        const double diameter = style_.dotDiameter;
        painter.setPen(Qt::NoPen);
        painter.setBrush(style_.dot);
        painter.drawEllipse(QRectF(x, (frame.height() - diameter) / 2, diameter, diameter));
        x += leadingWidth();
    }
    painter.setFont(font);
    // The pen must be set after the dot, which leaves the painter with none, or the text would not
    // appear.
    painter.setPen(style_.label.color);
    painter.drawText(QRectF(x, 0, textWidth, frame.height()), Qt::AlignCenter, text());
}

} // namespace corvella
