/*
 * Declares the motion preference answered from a shared desktop; the shared pointer keeps that
 * desktop alive for as long as this object holds it.
 */
#pragma once

#include <memory>

#include "platform/MotionPreference.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

// The simulated desktop's reduce-motion setting.
class SimMotionPreference final : public MotionPreference {
public:
    explicit SimMotionPreference(std::shared_ptr<SimulatedDesktop> desktop);
    bool prefersReducedMotion() override;

private:
    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
