#pragma once

#include <cstdint>

namespace corvella {

// Names one registered observer (of notifications, trust changes or pointer
// presses) so that it can be removed again. A backend object never issues the
// same token twice and never issues 0, so a default token means "none".
// Removing a token that is unknown or already removed does nothing.
struct ObserverToken {
    std::uint64_t value = 0;

    friend bool operator==(const ObserverToken&, const ObserverToken&) = default;
};

} // namespace corvella
