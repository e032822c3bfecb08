/*
 * Holds one card in a layout without margins and passes colour scheme changes on to it.
 */
#include "ui/dashboard/DashboardCardSlot.h"

#include <QVBoxLayout>

namespace corvella {

DashboardCardSlotBase::DashboardCardSlotBase(ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , scheme_(scheme)
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
}

void DashboardCardSlotBase::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    // Stored even without a card, because setCard reads it for a card that arrives later.
    scheme_ = scheme;
    if (restyle_) {
        restyle_(scheme);
    }
}

void DashboardCardSlotBase::placeCard(QWidget* card, std::function<void(ColorScheme)> restyle)
{
    // Deleting null is harmless for the first card. The new card must not be the one already held.
    delete card_;
    card_ = card;
    restyle_ = std::move(restyle);
    layout_->addWidget(card);
}

} // namespace corvella
