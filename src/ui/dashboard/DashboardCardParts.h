#pragma once

#include <QColor>
#include <QString>

#include "ui/dashboard/DashboardButton.h"
#include "ui/design/ColorScheme.h"

class QPaintDevice;

namespace corvella {

class DashboardLabel;

// Pieces several dashboard cards share.
namespace DashboardCardParts {

// A card's capital caption ("SHORTCUTS"), in the secondary style.
DashboardLabel* caption(const QString& text, ColorScheme scheme);

// A button that is only its text at 10 pt semibold in `color` ("Manage…",
// "Customize…"), as high as the text's line on `device`.
DashboardButton::Look textButtonLook(const QString& text, const QColor& color, const QPaintDevice& device);

} // namespace DashboardCardParts

} // namespace corvella
