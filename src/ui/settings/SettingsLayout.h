#pragma once

#include <QColor>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"

class QWidget;

namespace corvella {

class BentoGlassCard;

// The small layout pieces every settings pane is built from.
namespace SettingsLayout {

// The pills of the panes: the text on a capsule padded 10 on each side and
// 5.5 above and below, a symbol or dot set 4 before it.
PlainButton::Look pill();
// The plain buttons of the panes: a semibold text in the primary colour on
// a faint pill with a faint outline.
PlainButton::Look neutralPill(double points, double verticalPadding, ColorScheme scheme);

// A pane's card: `content` on glass, with the accent's glow.
BentoGlassCard* card(const QColor& accent, ColorScheme scheme, QWidget* content, double padding = 12);

// Fills `widget` with a rounded rectangle, the background of a highlighted
// list row. Call from its paint event.
void paintRowBackground(QWidget& widget, double cornerRadius, const QColor& fill);

} // namespace SettingsLayout

} // namespace corvella
