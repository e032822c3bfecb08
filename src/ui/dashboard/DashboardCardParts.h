#pragma once

#include <QColor>
#include <QString>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"

class QPaintDevice;

namespace corvella {

class DashboardLabel;

// Pieces several dashboard cards share.
namespace DashboardCardParts {

// A card's capital caption ("SHORTCUTS"), in the secondary style.
DashboardLabel* caption(const QString& text, ColorScheme scheme);

// A button that is only its text at 10 pt semibold in `color` ("Manage…",
// "Customize…"), as high as the text's line on `device`.
PlainButton::Look textButtonLook(const QColor& color, const QPaintDevice& device);

} // namespace DashboardCardParts

} // namespace corvella
