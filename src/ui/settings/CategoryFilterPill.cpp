/*
 * Maps the selected flag and the colour scheme to a complete button look, which the constructor
 * passes to the base class and setSelected applies again on a change.
 */
#include "ui/settings/CategoryFilterPill.h"

#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"
#include "ui/settings/SettingsLayout.h"

namespace corvella {

namespace {

// Builds the whole look afresh, so nothing of the previous state lingers when the pill flips.
// Weight, text, fill and outline follow the selection; size and padding stay the same in both
// states.
PlainButton::Look categoryPillLook(bool selected, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = SettingsLayout::pill();
    look.textStyle = {10, selected ? FontWeight::semibold : FontWeight::medium, FontDesign::standard};
    look.foreground = selected ? CorvellaPalette::accentTextBlue(scheme) : SystemColors::secondary(scheme);
    look.fill =
        selected ? CorvellaPalette::selectionBlueFill(scheme) : SystemColors::withOpacity(primary, dark ? 0.055 : 0.05);
    look.outline = selected ? CorvellaPalette::selectionOutlineBlue(scheme) : SystemColors::withOpacity(primary, 0.08);
    look.horizontalPadding = 8.5;
    look.verticalPadding = 4;
    return look;
}

} // namespace

CategoryFilterPill::CategoryFilterPill(const QString& title, bool selected, ColorScheme scheme, QWidget* parent)
    : PlainButton(title, categoryPillLook(selected, scheme), {}, parent)
    , scheme_(scheme)
    , isSelected_(selected)
{
}

void CategoryFilterPill::setSelected(bool selected)
{
    // Repeating the current state does not rebuild or reapply the look.
    if (isSelected_ != selected) {
        isSelected_ = selected;
        setLook(categoryPillLook(selected, scheme_));
    }
}

} // namespace corvella
