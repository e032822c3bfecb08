// The update check as the views and the quick menu start it.

#include "app/CorvellaController.h"

namespace corvella {

void CorvellaController::triggerCheckForUpdates()
{
    // The check outlives the call; its end resynchronises the store only
    // while the controller still exists.
    updateChecker_.checkForUpdates(lifetime_.wrap([this] { syncStoreMetadata(); }));
}

} // namespace corvella
