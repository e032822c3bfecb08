#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

// Decoding of GetProperty replies. A missing property (type None) and a reply
// of another format than asked decode as none.

namespace corvella::x11 {

bool propertyPresent(const xcb_get_property_reply_t* reply);

// The 32-bit items (CARDINAL, WINDOW, ATOM lists).
std::optional<std::vector<std::uint32_t>> propertyItems(const xcb_get_property_reply_t* reply);
std::optional<std::uint32_t> propertyFirstItem(const xcb_get_property_reply_t* reply);
// The bytes of an 8-bit property, as they stand.
std::optional<std::string> propertyBytes(const xcb_get_property_reply_t* reply);

} // namespace corvella::x11
