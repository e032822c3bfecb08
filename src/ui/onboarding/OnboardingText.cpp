#include "ui/onboarding/OnboardingText.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/BoxLayouts.h"
#include "ui/design/PlainLabel.h"

namespace corvella {

QWidget* OnboardingText::centredParagraph(const QString& text, const TextStyle& style, const QColor& color,
                                          int maximumWidth)
{
    auto* paragraph = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(0, paragraph);
    QLabel* lines = PlainLabel::make(text, {style, color, true});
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
