#include "ui/onboarding/OnboardingText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

namespace corvella {

namespace {

void setColor(QLabel& label, const QColor& color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace

QLabel* OnboardingText::label(const QString& text, const TextStyle& style, const QColor& color)
{
    auto* result = new QLabel;
    result->setTextFormat(Qt::PlainText);
    result->setText(text);
    result->setFont(style.font(*result));
    setColor(*result, color);
    return result;
}

QWidget* OnboardingText::centredParagraph(const QString& text, const TextStyle& style, const QColor& color,
                                          int maximumWidth)
{
    auto* paragraph = new QWidget;
    auto* layout = new QHBoxLayout(paragraph);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* lines = label(text, style, color);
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

} // namespace corvella
