/*
 * Builds the caption label and the text-only button look that the cards share.
 */
#include "ui/dashboard/DashboardCardParts.h"

#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/CardCaptionStyle.h"

namespace corvella {

DashboardLabel* DashboardCardParts::caption(const QString& text, ColorScheme scheme)
{
    // The label is created without a parent, so the caller must put it in a layout or give it one.
    return new DashboardLabel(text, CardCaptionStyle::text(CardCaptionPlacement::dashboard), TextTone::secondary,
                              scheme);
}

PlainButton::Look DashboardCardParts::textButtonLook(const QColor& color, const QPaintDevice& device)
{
    PlainButton::Look look;
    look.textStyle = {10, FontWeight::semibold};
    look.foreground = color;
    // Measured from textStyle, which therefore has to be set first.
    look.height = DashboardPainting::lineHeight(look.textStyle, device);
    return look;
}

} // namespace corvella
