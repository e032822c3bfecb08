/*
 * Turns a caption's placement and scheme into a font and colour ready for painting; the font is
 * made for the given device, so another device needs its own style.
 */
#include "ui/design/CardCaption.h"

#include "ui/design/TextStyle.h"

namespace corvella {

CardCaptionStyle CardCaptionStyle::make(CardCaptionPlacement placement, ColorScheme scheme,
                                        const QPaintDevice& device)
{
    const TextStyle text = placement == CardCaptionPlacement::dashboard
        ? TextStyle{9, FontWeight::bold, FontDesign::standard, 0.65}
        : TextStyle{9.5, FontWeight::bold, FontDesign::standard, 0.7};
    return CardCaptionStyle{text.font(device), SystemColors::secondary(scheme)};
}

} // namespace corvella
