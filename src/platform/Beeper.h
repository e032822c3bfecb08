#pragma once

namespace corvella {

// The system's alert sound (a refused key press while recording a shortcut).
class Beeper {
public:
    virtual ~Beeper() = default;

    // M. Plays it once; does nothing where no sound can be made.
    virtual void beep() = 0;
};

} // namespace corvella
