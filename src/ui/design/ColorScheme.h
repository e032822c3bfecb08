#pragma once

#include <QColor>

namespace corvella {

// The appearance a view draws in. Views take it explicitly (the preview
// renders both); only the live scheme is read from the application.
enum class ColorScheme { dark, light };

namespace ColorSchemes {

// Dark when the colour's HSL lightness is below one half.
ColorScheme fromWindowColor(const QColor& windowColor);

// The scheme of the running application, from its palette's window colour.
// Owners re-read it on QEvent::ApplicationPaletteChange.
ColorScheme live();

// The value for the scheme: `dark` when it is dark, `light` otherwise.
template <typename T>
const T& pick(ColorScheme scheme, const T& dark, const T& light)
{
    return scheme == ColorScheme::dark ? dark : light;
}

} // namespace ColorSchemes

} // namespace corvella
