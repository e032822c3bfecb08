#include "ui/dashboard/DashboardCardSlot.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/BentoGlassCard.h"
#include "ui/design/CardCaption.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella {

DashboardCardSlotBase::DashboardCardSlotBase(QString cardName, int placeholderHeight, ColorScheme scheme,
                                             QWidget* parent)
    : QWidget(parent)
    , cardName_(std::move(cardName))
    , scheme_(scheme)
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(placeholderHeight);
}

void DashboardCardSlotBase::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    if (restyle_) {
        restyle_(scheme);
    }
    update();
}

void DashboardCardSlotBase::placeCard(QWidget* card, std::function<void(ColorScheme)> restyle)
{
    if (card_ != nullptr) {
        delete card_;
    }
    card_ = card;
    restyle_ = std::move(restyle);
    // The card sizes itself.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    layout_->addWidget(card);
    update();
}

void DashboardCardSlotBase::paintEvent(QPaintEvent*)
{
    if (card_ != nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BentoGlassCard::paint(painter, QRectF(rect()), CorvellaPalette::brand().base, false, scheme_);
    const CardCaptionStyle caption = CardCaptionStyle::make(CardCaptionPlacement::dashboard, scheme_, *this);
    painter.setFont(caption.font);
    painter.setPen(caption.color);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, cardName_.toUpper());
}

} // namespace corvella
