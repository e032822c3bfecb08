#include "ui/settings/SettingsColors.h"

namespace corvella {

QColor SettingsColors::orange(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1.0f, 0.624f, 0.039f) : QColor::fromRgbF(1.0f, 0.584f, 0.0f);
}

QColor SettingsColors::red(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QColor::fromRgbF(1.0f, 0.271f, 0.227f)
                                       : QColor::fromRgbF(1.0f, 0.231f, 0.188f);
}

} // namespace corvella
