/*
 * Picks one of two fixed opaque reds, the slightly lighter one for the dark scheme.
 */
#include "ui/settings/SettingsColors.h"

namespace corvella {

QColor SettingsColors::red(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1.0f, 0.271f, 0.227f)
                                       : QColor::fromRgbF(1.0f, 0.231f, 0.188f);
}

} // namespace corvella
