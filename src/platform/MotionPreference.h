#pragma once

namespace corvella {

// The user's accessibility setting that asks for less motion.
class MotionPreference {
public:
    virtual ~MotionPreference() = default;

    // M. Read afresh on every call; false when the desktop has no such setting.
    virtual bool prefersReducedMotion() = 0;
};

} // namespace corvella
