/*
 * Builds and styles text labels in two stages: plain fixes the colour role and the text format,
 * and apply sets the font, colour and size policy. The colour travels through the palette's
 * WindowText entry, which is the role plain selects.
 */
#include "ui/design/PlainLabel.h"

#include <QLabel>
#include <QPalette>

namespace corvella {

QLabel* PlainLabel::plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setForegroundRole(QPalette::WindowText);
    // Set before the text, so the text is not examined for markup even once.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* PlainLabel::make(const QString& text, const LabelStyle& style, QWidget* parent)
{
    QLabel* label = plain(text, parent);
    apply(*label, style);
    return label;
}

void PlainLabel::apply(QLabel& label, const LabelStyle& style)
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

void PlainLabel::setColor(QLabel& label, const QColor& color)
{
    // Works on a copy of the label's palette, so its other colours are kept.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace corvella
