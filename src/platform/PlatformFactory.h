#pragma once

#include <optional>
#include <string_view>

#include "platform/Platform.h"
#include "platform/PlatformWords.h"

namespace corvella {

// The environment variable that picks the backend at start.
inline constexpr std::string_view platformVariable = "CORVELLA_PLATFORM";

// The backend a value of that variable names: "x11" when the variable is unset
// or empty, "sim" or "x11" when it is exactly one of them, none for any other
// value (the caller refuses to start rather than guess).
std::optional<std::string_view> backendNameFor(std::optional<std::string_view> variableValue);

// The backend the process environment names (backendNameFor of the variable).
// Reads the environment: call it at start, before other threads exist.
std::optional<std::string_view> selectedBackendName();

// Builds the named backend ("sim" or "x11"), with the problems it met; no
// platform for another name or a backend that cannot start. The backends'
// headers are included only where this is defined (PlatformFactory.cpp).
PlatformStart makePlatform(std::string_view name);

// The words table of the named backend ("sim" or "x11"), read without
// starting it; none for another name.
const PlatformWords* backendWords(std::string_view name);

} // namespace corvella
