#include "ui/onboarding/OnboardingText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

namespace corvella {

QLabel* OnboardingText::label(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* result = new QLabel(parent);
    result->setTextFormat(Qt::PlainText);
    result->setText(text);
    result->setFont(DesignFonts::font(style.points, style.weight, style.design, *result));
    setColor(*result, style.color);
    return result;
}

QWidget* OnboardingText::centredParagraph(const QString& text, const TextStyle& style, int maximumWidth,
                                          QWidget* parent)
{
    auto* paragraph = new QWidget(parent);
    auto* layout = new QHBoxLayout(paragraph);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* lines = label(text, style);
    lines->setWordWrap(true);
    lines->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lines->setMaximumWidth(maximumWidth);
    // The label takes the width first, up to its widest; the space left over
    // is shared by the two sides.
    layout->addStretch(0);
    layout->addWidget(lines, 1);
    layout->addStretch(0);
    return paragraph;
}

void OnboardingText::setColor(QLabel& label, const QColor& color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace corvella
