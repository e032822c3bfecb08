#pragma once

#include <string_view>

namespace corvella {

// The application's reverse-DNS identifier. It is our own bundle identifier
// when the platform reports none, the prefix of the log categories, and the
// name of the settings folder, the autostart entry and the single-instance
// lock. The X11 backend reports our own process under it, so that our windows
// are never tiled. Changing it orphans every user's settings.
inline constexpr std::string_view applicationIdentifier = "dev.corvella.Corvella";

} // namespace corvella
