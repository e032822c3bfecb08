#include "ui/design/CardCaption.h"

#include "ui/design/DesignFonts.h"

namespace corvella {

CardCaptionStyle CardCaptionStyle::make(CardCaptionPlacement placement, ColorScheme scheme,
                                        const QPaintDevice& device)
{
    const bool onDashboard = placement == CardCaptionPlacement::dashboard;
    QFont font = DesignFonts::font(onDashboard ? 9 : 9.5, FontWeight::bold, FontDesign::standard, device);
    // Tracking is in points, which are this font's pixels.
    font.setLetterSpacing(QFont::AbsoluteSpacing, onDashboard ? 0.65 : 0.7);
    return CardCaptionStyle{font, SystemColors::secondary(scheme)};
}

} // namespace corvella
