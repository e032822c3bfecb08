/*
 * Derives the scheme from how light a window colour is.
 */
#include "ui/design/ColorScheme.h"

#include <QGuiApplication>
#include <QPalette>

namespace corvella {

ColorScheme ColorSchemes::fromWindowColor(const QColor& windowColor)
{
    // A grey of 127 gives about 0.498 and is dark; 128 gives about 0.502 and is light.
    return windowColor.lightnessF() < 0.5f ? ColorScheme::dark : ColorScheme::light;
}

ColorScheme ColorSchemes::live() { return fromWindowColor(QGuiApplication::palette().color(QPalette::Window)); }

} // namespace corvella
