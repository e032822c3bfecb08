#include "ui/settings/SettingsText.h"

#include <QLabel>
#include <QPalette>

#include "ui/design/CardCaption.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Its own role: inside a button a label would take the button's.
    label->setForegroundRole(QPalette::WindowText);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

LabelStyle SettingsText::settingTitle(ColorScheme scheme)
{
    return {{11.5, FontWeight::medium, FontDesign::standard}, SystemColors::primary(scheme)};
}

LabelStyle SettingsText::settingDetail(ColorScheme scheme)
{
    return {{10, FontWeight::regular, FontDesign::standard}, SystemColors::secondary(scheme), true};
}

QLabel* SettingsText::label(const QString& text, const LabelStyle& style, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    apply(*label, style);
    return label;
}

void SettingsText::apply(QLabel& label, const LabelStyle& style)
{
    label.setFont(style.text.font(label));
    setColor(label, style.color);
    // A wrapping text takes the width it is offered and is as high as its
    // lines at that width.
    QSizePolicy policy(style.wraps ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                       style.wraps ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(style.wraps);
    label.setSizePolicy(policy);
    label.setWordWrap(style.wraps);
}

void SettingsText::setColor(QLabel& label, const QColor& color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

QLabel* SettingsText::symbol(std::string_view symbolName, double points, const QColor& color, QWidget* parent)
{
    QLabel* label = plainLabel(SystemSymbols::glyph(symbolName).value_or(QString()), parent);
    label->setFont(SystemSymbols::font(points, *label));
    label->setAlignment(Qt::AlignCenter);
    setColor(*label, color);
    return label;
}

QLabel* SettingsText::sectionLabel(const QString& text, ColorScheme scheme, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    const CardCaptionStyle caption = CardCaptionStyle::make(CardCaptionPlacement::settings, scheme, *label);
    label->setFont(caption.font);
    setColor(*label, caption.color);
    return label;
}

} // namespace corvella
