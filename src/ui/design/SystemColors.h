#pragma once

#include <QColor>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The adaptive system colours the views name ("primary", "secondary"): the
// label colours, white on dark and black on light at the system's opacities.
namespace SystemColors {

QColor primary(ColorScheme scheme);
QColor secondary(ColorScheme scheme);
QColor tertiary(ColorScheme scheme);

// The system's orange, opaque: warnings such as a refused shortcut or a
// missing permission.
QColor orange(ColorScheme scheme);

// `color` with its own opacity multiplied by `opacity`, as a view applies an
// opacity to a named colour.
QColor withOpacity(const QColor& color, double opacity);

} // namespace SystemColors

} // namespace corvella
