#pragma once

#include <QColor>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The system's warning colours, as the settings views name them: "orange"
// for a refused shortcut and the permission button, "red" for the reset.
namespace SettingsColors {

QColor orange(ColorScheme scheme);
QColor red(ColorScheme scheme);

} // namespace SettingsColors

} // namespace corvella
