#pragma once

#include <QObject>

namespace corvella {

// The onboarding step shown: 0 welcome, 1 Accessibility permission, 2 (or
// more) app setup. Shared by the window's controller and its views; not
// persisted. Assigning the step held notifies nobody. Main thread only.
class OnboardingStateModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    int step() const { return step_; }
    void setStep(int step);

Q_SIGNALS:
    void stepChanged();

private:
    int step_ = 0;
};

} // namespace corvella
