/*
 * The step is stored before stepChanged goes out, so slots see the new value.
 */
#include "ui/onboarding/OnboardingStateModel.h"

namespace corvella {

void OnboardingStateModel::setStep(int step)
{
    if (step == step_) {
        return;
    }
    step_ = step;
    Q_EMIT stepChanged();
}

} // namespace corvella
