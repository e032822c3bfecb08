/*
 * Draws a symbol and title centred on an outlined rounded ground and sizes the widget around them.
 * Both sizeHint and paintEvent get their content from line(), so what is measured and what is
 * painted cannot drift apart.
 */
#include "ui/onboarding/OnboardingFeaturePill.h"

#include <QPainter>

#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/SystemColors.h"

namespace corvella {

OnboardingFeaturePill::OnboardingFeaturePill(std::string symbol, QString title, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , symbol_(std::move(symbol))
    , title_(std::move(title))
    , scheme_(scheme)
{
    // The layout may widen the pill past its hint, but its height stays at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

SymbolTextLine OnboardingFeaturePill::line() const
{
    const QColor symbolColor =
        (scheme_ == ColorScheme::dark ? CorvellaPalette::brand() : CorvellaPalette::brandLight()).base;
    return {title_, DesignFonts::font(points, FontWeight::semibold, FontDesign::standard, *this),
            SystemColors::primary(scheme_), SymbolTextLine::Symbol{symbol_, points, symbolColor}, spacing};
}

QSize OnboardingFeaturePill::sizeHint() const
{
    const QSizeF content = line().size(*this);
    return {int(std::ceil(content.width())), int(std::ceil(content.height() + 2 * verticalPadding))};
}

// Equal to the hint, so a layout that respects it never squeezes the title.
QSize OnboardingFeaturePill::minimumSizeHint() const { return sizeHint(); }

void OnboardingFeaturePill::paintEvent(QPaintEvent*)
{
    const QColor primary = SystemColors::primary(scheme_);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, cornerRadius,
                                    SystemColors::withOpacity(primary, scheme_ == ColorScheme::dark ? 0.055 : 0.05),
                                    SystemColors::withOpacity(primary, 0.09), 0.75);
    line().paint(painter, frame);
}

} // namespace corvella
