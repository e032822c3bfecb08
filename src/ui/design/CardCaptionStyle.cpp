/*
 * Keeps the text style of a caption apart from the finished font: text() chooses size and tracking
 * by placement alone, and make() adds what depends on the device and the scheme.
 */
#include "ui/design/CardCaptionStyle.h"

#include "ui/design/SystemColors.h"

namespace corvella {

TextStyle CardCaptionStyle::text(CardCaptionPlacement placement)
{
    return placement == CardCaptionPlacement::dashboard ? TextStyle{9, FontWeight::bold, FontDesign::standard, 0.65}
                                                        : TextStyle{9.5, FontWeight::bold, FontDesign::standard, 0.7};
}

CardCaptionStyle CardCaptionStyle::make(CardCaptionPlacement placement, ColorScheme scheme,
                                        const QPaintDevice& device)
{
    return CardCaptionStyle{text(placement).font(device), SystemColors::secondary(scheme)};
}

} // namespace corvella
