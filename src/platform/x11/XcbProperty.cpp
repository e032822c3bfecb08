/*
 * Copies the values of GetProperty replies into vectors and strings, which stay valid after the
 * reply is freed.
 */
#include "platform/x11/XcbProperty.h"

#include <cstring>

namespace corvella::x11 {

bool propertyPresent(const xcb_get_property_reply_t* reply)
{
    // The server answers successfully even for a property that does not exist, giving the type
    // None, so a non-null reply is not enough.
    return reply != nullptr && reply->type != XCB_ATOM_NONE;
}

std::optional<std::vector<std::uint32_t>> propertyItems(const xcb_get_property_reply_t* reply)
{
    if (!propertyPresent(reply) || reply->format != 32) {
        return std::nullopt;
    }
    // The length is in bytes: 12 bytes make 3 items. A present but empty property gives an empty
    // list, not none.
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(std::uint32_t);
    std::vector<std::uint32_t> items(count);
    if (count > 0) {
        std::memcpy(items.data(), xcb_get_property_value(reply), count * sizeof(std::uint32_t));
    }
    return items;
}

std::optional<std::uint32_t> propertyFirstItem(const xcb_get_property_reply_t* reply)
{
    const auto items = propertyItems(reply);
    if (!items || items->empty()) {
        return std::nullopt;
    }
    return items->front();
}

std::optional<std::string> propertyBytes(const xcb_get_property_reply_t* reply)
{
    if (!propertyPresent(reply) || reply->format != 8) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    // The explicit length keeps zero bytes inside the value, as in properties that hold several
    // terminated strings.
    return std::string(static_cast<const char*>(xcb_get_property_value(reply)), length);
}

} // namespace corvella::x11
