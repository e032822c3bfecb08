#pragma once

#include <cstdint>

namespace corvella {

// Keeps at most one task of a kind alive. Starting a task makes every earlier
// one stale; a completion asks whether its generation is still current and
// drops its result when it is not. Nothing is interrupted: the stale work
// runs to its end and is ignored. Main thread only.
class TaskSlot {
public:
    using Generation = std::uint64_t;

    // The new task's generation.
    Generation start() { return ++current_; }
    // Makes the running task, if any, stale.
    void cancel() { ++current_; }
    bool isCurrent(Generation generation) const { return generation == current_; }

private:
    Generation current_ = 0;
};

} // namespace corvella
