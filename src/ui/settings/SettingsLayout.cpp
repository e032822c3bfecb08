/*
 * Builds the looks and surfaces that the settings panes have in common. The pill looks are plain
 * values: neutralPill starts from pill and overrides part of it, so a change to the base pill can
 * reach both. The card and the row background leave their drawing to the design helpers.
 */
#include "ui/settings/SettingsLayout.h"

#include <QPainter>

#include "ui/design/BentoGlassCard.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/SystemColors.h"

namespace corvella {

PlainButton::Look SettingsLayout::pill()
{
    PlainButton::Look look;
    look.textStyle = {11};
    look.dotDiameter = 5;
    look.symbolPoints = 10;
    look.spacing = 4;
    look.shape = PlainButton::Shape::capsule;
    look.horizontalPadding = 10;
    look.verticalPadding = 5.5;
    return look;
}

PlainButton::Look SettingsLayout::neutralPill(double points, double verticalPadding, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    // The dot, symbol size, spacing, capsule shape and horizontal padding carry over from pill;
    // the text, colours and vertical padding are replaced below.
    PlainButton::Look look = pill();
    look.textStyle = {points, FontWeight::semibold, FontDesign::standard};
    look.foreground = primary;
    // Both tints derive from the primary colour, so they follow the scheme together with the text.
    look.fill = SystemColors::withOpacity(primary, 0.08);
    look.outline = SystemColors::withOpacity(primary, 0.12);
    look.verticalPadding = verticalPadding;
    return look;
}

BentoGlassCard* SettingsLayout::card(const QColor& accent, ColorScheme scheme, QWidget* content, double padding)
{
    auto* card = new BentoGlassCard(accent, false, padding, scheme);
    card->setContent(content);
    return card;
}

void SettingsLayout::paintRowBackground(QWidget& widget, double cornerRadius, const QColor& fill)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousCorners::roundedRect(QRectF(widget.rect()), cornerRadius), fill);
}

} // namespace corvella
