#pragma once

#include <QColor>
#include <QString>

#include "ui/design/TextStyle.h"

class QLabel;
class QWidget;

namespace corvella {

// The plain-text labels of the onboarding views. Texts are never read as
// rich text: app names come from other programs.
namespace OnboardingText {

QLabel* label(const QString& text, const TextStyle& style, const QColor& color);

// A label whose lines wrap and are centred, at most `maximumWidth` wide,
// centred in a widget as wide as it is given.
QWidget* centredParagraph(const QString& text, const TextStyle& style, const QColor& color, int maximumWidth);

} // namespace OnboardingText

} // namespace corvella
