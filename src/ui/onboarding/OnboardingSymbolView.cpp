/*
 * Paints a symbol over an optional circle in a box whose size is fixed at construction; the
 * setters store the new look and schedule a repaint.
 */
#include "ui/onboarding/OnboardingSymbolView.h"

#include <QPainter>

#include "ui/design/SystemSymbols.h"

namespace corvella {

OnboardingSymbolView::OnboardingSymbolView(std::string symbol, double points, QColor color, QSize size, QWidget* parent)
    : QWidget(parent)
    , symbol_(std::move(symbol))
    , points_(points)
    , color_(color)
{
    setFixedSize(size);
}

void OnboardingSymbolView::setSymbol(std::string symbol, QColor color)
{
    symbol_ = std::move(symbol);
    color_ = color;
    update();
}

// An empty optional removes the circle.
void OnboardingSymbolView::setCircleFill(std::optional<QColor> fill)
{
    circleFill_ = fill;
    update();
}

void OnboardingSymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF box(rect());
    // Painted first so that the symbol lies on top. Without a pen the circle gets no outline.
    if (circleFill_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*circleFill_);
        painter.drawEllipse(box);
    }
    SystemSymbols::draw(painter, symbol_, box, points_, color_);
}

} // namespace corvella
