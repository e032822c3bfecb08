#pragma once

#include <QWidget>

#include "platform/Scheduler.h"
#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class OnboardingGridDemoCanvas;
class PlainButton;

// The first onboarding step: what the product does, the grid demo with its
// tidy/messy switch, and three selling points. It reads nothing from the
// store and sends no command. The demo opens tidy each time the step is
// built.
class OnboardingWelcomeStep : public QWidget {
    Q_OBJECT

public:
    OnboardingWelcomeStep(Scheduler& scheduler, ColorScheme scheme, QWidget* parent = nullptr);

    bool isTiled() const;
    OnboardingGridDemoCanvas& canvas() const { return *canvas_; }

private:
    QWidget* makeDemoCard(Scheduler& scheduler, ColorScheme scheme);
    QWidget* makePillRow(ColorScheme scheme);
    void toggleDemo();
    void showDemoTexts();

    OnboardingGridDemoCanvas* canvas_ = nullptr;
    QLabel* caption_ = nullptr;
    PlainButton* toggle_ = nullptr;
};

} // namespace corvella
