#pragma once

#include <QColor>
#include <QString>

#include "ui/design/TextStyle.h"

class QWidget;

namespace corvella {

// The paragraphs of the onboarding steps.
namespace OnboardingText {

// A label whose lines wrap and are centred, at most `maximumWidth` wide,
// centred in a widget as wide as it is given.
QWidget* centredParagraph(const QString& text, const TextStyle& style, const QColor& color, int maximumWidth);

} // namespace OnboardingText

} // namespace corvella
