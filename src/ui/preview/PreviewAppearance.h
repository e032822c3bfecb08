#pragma once

#include <QColor>
#include <QPalette>

#include "ui/design/ColorScheme.h"

namespace corvella {

// How the preview mode draws, whatever the machine it runs on: one widget
// style, one palette per appearance, the design fonts and no animation.
// Main thread only.
namespace PreviewAppearance {

// The background of a hosted render's window: the colour every image is
// filled with before its view is drawn.
QColor windowBackground(ColorScheme scheme);

// The palette of the appearance, built from the window background; standard
// widgets (sliders, scroll bars) and labels without a colour of their own
// read it.
QPalette palette(ColorScheme scheme);

// Sets the style and the application font and turns animations off. Needs
// the application object.
void applyToApplication();

} // namespace PreviewAppearance

} // namespace corvella
