#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvella::x11 {

// An integer setting from the data of the XSETTINGS manager's
// _XSETTINGS_SETTINGS property (in the layout of the XSETTINGS protocol);
// none when it is not there, is of another type, or the data is malformed.
std::optional<std::int32_t> xsettingsInteger(std::string_view data, std::string_view name);

} // namespace corvella::x11
