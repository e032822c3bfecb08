#pragma once

#include <QColor>

#include "ui/design/ColorScheme.h"

namespace corvella {

// The system's red, as the settings views use it for the reset.
namespace SettingsColors {

QColor red(ColorScheme scheme);

} // namespace SettingsColors

} // namespace corvella
