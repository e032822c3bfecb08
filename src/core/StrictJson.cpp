#include "core/StrictJson.h"

#include <cmath>
#include <limits>

namespace corvella::json {

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<double> readDouble(const Json& value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<std::uint32_t> readUInt32(const Json& value)
{
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= largest) {
            return static_cast<std::uint32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number <= static_cast<std::int64_t>(largest)) {
            return static_cast<std::uint32_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<std::string> readString(const Json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

bool hasOnlyFiniteNumbers(const Json& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!hasOnlyFiniteNumbers(element)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> encode(const Json& value)
{
    if (!hasOnlyFiniteNumbers(value)) {
        return std::nullopt;
    }
    // Text that is not valid UTF-8 (a name read from another program) is
    // written with replacement characters rather than failing the save.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parse(std::string_view text)
{
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace corvella::json
