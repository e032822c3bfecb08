#pragma once

#include <QColor>

#include <string_view>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The fixed colours of the interface that are not system colours: eight
// two-tone entries, the accent of each known application, and the switch and
// blue accent colours shared by the dashboard, settings and onboarding views.
namespace CorvellaPalette {

// One two-tone entry. Every colour is opaque sRGB. The tray image and the
// views read `base` as the accent; views read `deep` as the end stop of the
// entry's two-stop gradients (top-left to bottom-right).
struct Duo {
    QColor base;
    QColor deep;
    QColor mid; // channel-wise mean of the two tones
};

// Each entry is built on its first read, once, and never changes. The plain
// entries are for the dark scheme, the `Light` ones for the light scheme.
const Duo& brand();
const Duo& brandLight();
const Duo& emerald();
const Duo& emeraldLight();
const Duo& amber();
const Duo& amberLight();
const Duo& crimson();
const Duo& crimsonLight();

// The accent of the application with this bundle identifier (exact,
// case-sensitive match); brand().base for any other identifier.
QColor terminalAccent(std::string_view bundleID);

// The active colour of every switch in the views, opaque.
QColor switchActive();

// Selected titles, link-style buttons and highlighted values, opaque.
QColor accentTextBlue(ColorScheme scheme);

// The fill behind a selected row, segment or pill, with its opacity.
QColor selectionBlueFill(ColorScheme scheme);

// The outline of a selected pill or capsule, with its opacity.
QColor selectionOutlineBlue(ColorScheme scheme);

} // namespace CorvellaPalette

} // namespace corvella
