#include "ui/design/TextStyle.h"

namespace corvella {

QFont TextStyle::font(const QPaintDevice& device) const
{
    QFont result = DesignFonts::font(points, weight, design, device);
    if (tracking != 0) {
        // Tracking is in points, which are this font's pixels.
        result.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    }
    return result;
}

} // namespace corvella
