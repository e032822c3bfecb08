#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvella::x11 {

// A stable identifier of a monitor from its EDID, in the upper-case hyphenated
// UUID form: derived from the manufacturer, product code, serial number, date
// of manufacture and the serial-number text, so the same monitor keeps it on
// any port. None for data that is not an EDID block.
std::optional<std::string> uuidFromEdid(std::string_view edid);

// The monitor's own name from the display product name descriptor of its
// EDID, as printable ASCII without the padding (a line feed, then spaces).
// None for data that is not an EDID block, or one without a name.
std::optional<std::string> productNameFromEdid(std::string_view edid);

} // namespace corvella::x11
