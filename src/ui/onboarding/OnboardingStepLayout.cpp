/*
 * Builds the vertical arrangement and the heading block that the onboarding steps are composed of.
 * Both functions hold no state, and the widgets they place end up owned by the Qt parent they are
 * laid out in.
 */
#include "ui/onboarding/OnboardingStepLayout.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/BoxLayouts.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingText.h"

namespace corvella {

// The equal stretches above and below do the centring. Spacing goes before each block except the
// first, so three blocks 12 apart get two gaps, 24 in total. Adding a block to the layout makes
// `step` its parent.
void OnboardingStepLayout::centredColumn(QWidget& step, int spacing, std::initializer_list<QWidget*> blocks)
{
    QVBoxLayout* layout = BoxLayouts::column(0, &step);
    layout->addStretch(1);
    bool first = true;
    for (QWidget* block : blocks) {
        if (!first) {
            layout->addSpacing(spacing);
        }
        first = false;
        layout->addWidget(block);
    }
    layout->addStretch(1);
}

QWidget* OnboardingStepLayout::titleBlock(const QString& title, const QString& subtitle, int subtitleMaximumWidth,
                                          ColorScheme scheme)
{
    // Returned without a parent; the caller takes it over by placing it in a layout, as
    // centredColumn does.
    auto* block = new QWidget;
    QVBoxLayout* layout = BoxLayouts::column(4, block);
    QLabel* titleLabel =
        PlainLabel::make(title, {{18, FontWeight::bold, FontDesign::rounded}, SystemColors::primary(scheme)});
    titleLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(titleLabel);
    // Narrower than the block, the paragraph is centred in it.
    layout->addWidget(OnboardingText::centredParagraph(
        subtitle, {11.5, FontWeight::regular}, SystemColors::secondary(scheme), subtitleMaximumWidth));
    return block;
}

} // namespace corvella
