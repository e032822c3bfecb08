#pragma once

#include <string>
#include <string_view>

namespace corvella::x11 {

// Lower-cases A to Z only: desktops compare class names and ids this way,
// whatever the user's locale.
std::string lowerAscii(std::string_view text);

} // namespace corvella::x11
