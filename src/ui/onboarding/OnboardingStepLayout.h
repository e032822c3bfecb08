#pragma once

#include <QString>

#include <initializer_list>

#include "ui/design/ColorScheme.h"

class QWidget;

namespace corvella {

// The arrangement the three onboarding steps share.
namespace OnboardingStepLayout {

// Lays `blocks` out in `step`, top to bottom with `spacing` between them,
// each as wide as the step, the whole column centred vertically.
void centredColumn(QWidget& step, int spacing, std::initializer_list<QWidget*> blocks);

// A step's title over its centred, wrapping subtitle of at most
// `subtitleMaximumWidth` points.
QWidget* titleBlock(const QString& title, const QString& subtitle, int subtitleMaximumWidth, ColorScheme scheme);

} // namespace OnboardingStepLayout

} // namespace corvella
