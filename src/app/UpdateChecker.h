#pragma once

#include <functional>
#include <string>

#include "state/StoreTypes.h"

namespace corvella {

// Tells whether a newer version is published. One exists for the life of the
// process; its status starts idle.
//
// Main thread only.
class UpdateChecker {
public:
    // The outcome of the last check; idle before the first.
    const UpdateCheckStatus& status() const { return status_; }

    // Called after every change of status.
    std::function<void()> onStatusChange;

    // The version of the running program: the application version, else
    // "1.0.0".
    static std::string runningVersion();

private:
    UpdateCheckStatus status_;
};

} // namespace corvella
