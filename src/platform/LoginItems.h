#pragma once

#include <string>

// Starting this application when the user logs in. Main thread only.

namespace corvella {

enum class LoginItemStatus {
    notRegistered,
    enabled,
    requiresApproval,  // registered, but waiting for the user to allow it
    notFound,          // the system cannot find this application to register
};

struct LoginItemResult {
    bool succeeded = false;
    std::string errorMessage;  // a sentence for the log when it failed; empty on success
};

class LoginItems {
public:
    virtual ~LoginItems() = default;

    virtual LoginItemStatus status() = 0;
    // Registers this application; registering it again succeeds.
    virtual LoginItemResult registerItem() = 0;
    // Removes the registration; removing a missing one succeeds.
    virtual LoginItemResult unregisterItem() = 0;
};

} // namespace corvella
