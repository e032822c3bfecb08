#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/DisplayLayoutConfig.h"
#include "core/StrictJson.h"

namespace corvella {

// Per-display overrides of the global layout configuration, keyed by the
// display's stable key.
struct DisplayProfileStore {
    using Profiles = std::map<std::string, DisplayLayoutConfig, std::less<>>;

    Profiles profiles;

    // The profile stored under the key, else the fallback (also without a key).
    DisplayLayoutConfig resolvedConfig(std::optional<std::string_view> displayKey,
                                       const DisplayLayoutConfig& fallback) const;

    bool hasCustomProfile(std::optional<std::string_view> displayKey) const;

    // Stores the configuration under the key, replacing any earlier one; none
    // removes the key's profile.
    void setProfile(const std::optional<DisplayLayoutConfig>& config, std::string_view displayKey);

    // An object whose one key "profiles" maps each display key to its
    // configuration's object.
    json::Json toJson() const;

    // Fails as a whole when "profiles" is missing or any profile fails to decode.
    static std::optional<DisplayProfileStore> fromJson(const json::Json& value);

    // The stored text, or none when a value is not finite and cannot be written.
    std::optional<std::string> encode() const;

    static std::optional<DisplayProfileStore> decode(std::string_view text);

    friend bool operator==(const DisplayProfileStore&, const DisplayProfileStore&) = default;
};

} // namespace corvella
