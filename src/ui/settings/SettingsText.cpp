/*
 * Makes the labels and label styles that the settings views share. The styles are plain values for
 * PlainLabel, while symbol and sectionLabel create the label first, because their fonts are worked
 * out for that very widget, and then apply the font and colour.
 */
#include "ui/settings/SettingsText.h"

#include <QLabel>
#include <QPalette>

#include "ui/design/CardCaptionStyle.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

LabelStyle SettingsText::settingTitle(ColorScheme scheme)
{
    return {{11.5, FontWeight::medium, FontDesign::standard}, SystemColors::primary(scheme)};
}

LabelStyle SettingsText::settingDetail(ColorScheme scheme)
{
    return {{10, FontWeight::regular, FontDesign::standard}, SystemColors::secondary(scheme), true};
}

QLabel* SettingsText::symbol(std::string_view symbolName, double points, const QColor& color, QWidget* parent)
{
    // A symbol name without a glyph gives an empty label, so the caller still gets a widget to
    // place.
    QLabel* label = PlainLabel::plain(SystemSymbols::glyph(symbolName).value_or(QString()), parent);
    label->setFont(SystemSymbols::font(points, *label));
    label->setAlignment(Qt::AlignCenter);
    PlainLabel::setColor(*label, color);
    return label;
}

QLabel* SettingsText::sectionLabel(const QString& text, ColorScheme scheme, QWidget* parent)
{
    QLabel* label = PlainLabel::plain(text, parent);
    // The font and colour both come from the caption style for the settings placement, so the
    // caption changes with that style and not here.
    const CardCaptionStyle caption = CardCaptionStyle::make(CardCaptionPlacement::settings, scheme, *label);
    label->setFont(caption.font);
    PlainLabel::setColor(*label, caption.color);
    return label;
}

} // namespace corvella
