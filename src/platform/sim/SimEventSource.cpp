/*
 * Answers that there is no descriptor to watch, and dispatches nothing when asked.
 */
#include "platform/sim/SimEventSource.h"

namespace corvella {

std::optional<int> SimEventSource::fileDescriptor()
{
    return std::nullopt;
}

void SimEventSource::dispatchPending()
{
}

} // namespace corvella
