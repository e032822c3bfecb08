/*
 * Derives a button's text, look and tool tip from its values and a colour scheme. Both setters
 * store a changed input and then call apply(), which hands all three to the base class again, so
 * they cannot drift apart. lookFor() and toolTipFor() work from their arguments alone and need no
 * button.
 */
#include "ui/dashboard/QuickActionIconButton.h"

#include <utility>

#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

// The base class is initialised before the members, so it reads `values` while it is still whole;
// values_ takes it by move afterwards. The tool tip is first set by apply().
QuickActionIconButton::QuickActionIconButton(Values values, std::function<void()> action, ColorScheme scheme,
                                             QWidget* parent)
    : PlainButton(values.label, lookFor(values, scheme), std::move(action), parent)
    , values_(std::move(values))
    , scheme_(scheme)
{
    apply();
}

void QuickActionIconButton::setValues(const Values& values)
{
    if (values_ != values) {
        values_ = values;
        apply();
    }
}

void QuickActionIconButton::setColorScheme(ColorScheme scheme)
{
    if (scheme_ != scheme) {
        scheme_ = scheme;
        apply();
    }
}

PlainButton::Look QuickActionIconButton::lookFor(const Values& values, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    // The highlighted plate and outline use this amber in both schemes; the foreground picks
    // between two ambers.
    const QColor amber = CorvellaPalette::amber().base;
    Look look;
    look.symbol = values.symbol;
    look.symbolPoints = 10.5;
    look.textStyle = {10.5, FontWeight::semibold};
    look.spacing = 4;
    look.foreground = values.highlighted
        ? ColorSchemes::pick(scheme, CorvellaPalette::amber(), CorvellaPalette::amberLight()).base
        : primary;
    look.shape = Shape::roundedRect;
    look.cornerRadius = 7.5;
    look.fill = values.highlighted ? SystemColors::withOpacity(amber, dark ? 0.20 : 0.14)
                                   : SystemColors::withOpacity(primary, dark ? 0.075 : 0.06);
    look.outline = values.highlighted ? SystemColors::withOpacity(amber, 0.55)
                                      : SystemColors::withOpacity(primary, dark ? 0.11 : 0.10);
    look.horizontalPadding = 8;
    look.height = 28;
    return look;
}

QString QuickActionIconButton::toolTipFor(const Values& values)
{
    return values.label + QStringLiteral(" (") + values.shortcut + QStringLiteral(")");
}

void QuickActionIconButton::apply()
{
    setText(values_.label);
    setLook(lookFor(values_, scheme_));
    setToolTip(toolTipFor(values_));
}

} // namespace corvella
