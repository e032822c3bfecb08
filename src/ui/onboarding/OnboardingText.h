#pragma once

#include <QColor>
#include <QString>

#include "ui/design/DesignFonts.h"

class QLabel;
class QWidget;

namespace corvella {

// How a text of the onboarding views is set: size in points, weight,
// design and colour.
struct TextStyle {
    double points;
    FontWeight weight;
    QColor color;
    FontDesign design = FontDesign::standard;
};

// The plain-text labels of the onboarding views. Texts are never read as
// rich text: app names come from other programs.
namespace OnboardingText {

QLabel* label(const QString& text, const TextStyle& style);

// A label whose lines wrap and are centred, at most `maximumWidth` wide,
// centred in a widget as wide as it is given.
QWidget* centredParagraph(const QString& text, const TextStyle& style, int maximumWidth);

} // namespace OnboardingText

} // namespace corvella
