/*
 * Picks each colour afresh from the scheme passed in and keeps no state; a scheme other than dark
 * gets the light values.
 */
#include "ui/design/SystemColors.h"

namespace corvella {

QColor SystemColors::primary(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.85f) : QColor::fromRgbF(0, 0, 0, 0.85f);
}

QColor SystemColors::secondary(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.55f) : QColor::fromRgbF(0, 0, 0, 0.5f);
}

QColor SystemColors::tertiary(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.25f) : QColor::fromRgbF(0, 0, 0, 0.26f);
}

QColor SystemColors::orange(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1.0f, 0.624f, 0.039f) : QColor::fromRgbF(1.0f, 0.584f, 0.0f);
}

QColor SystemColors::withOpacity(const QColor& color, double opacity)
{
    QColor result = color;
    // Multiplies rather than replaces: a colour at 0.85 alpha taken at 0.045 ends near 0.038, and
    // an opacity of 1 changes nothing.
    result.setAlphaF(color.alphaF() * float(opacity));
    return result;
}

} // namespace corvella
