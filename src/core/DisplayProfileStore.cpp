/*
 * Keeps layout configurations by display key, answers lookups with a fallback, and converts the
 * whole set to and from JSON text. encode and decode only add the text step around toJson and
 * fromJson, which leave each configuration's own members to DisplayLayoutConfig.
 */
#include "core/DisplayProfileStore.h"

#include <utility>

namespace corvella {

DisplayLayoutConfig DisplayProfileStore::resolvedConfig(std::optional<std::string_view> displayKey,
                                                        const DisplayLayoutConfig& fallback) const
{
    if (!displayKey) {
        return fallback;
    }
    // Returned by value, so the result stays valid after the profile is replaced or erased.
    const auto found = profiles.find(*displayKey);
    return found == profiles.end() ? fallback : found->second;
}

bool DisplayProfileStore::hasCustomProfile(std::optional<std::string_view> displayKey) const
{
    return displayKey && profiles.find(*displayKey) != profiles.end();
}

void DisplayProfileStore::setProfile(const std::optional<DisplayLayoutConfig>& config, std::string_view displayKey)
{
    if (config) {
        profiles.insert_or_assign(std::string(displayKey), *config);
        return;
    }
    // Without a configuration the display goes back to the fallback; an unknown key is left alone.
    const auto found = profiles.find(displayKey);
    if (found != profiles.end()) {
        profiles.erase(found);
    }
}

json::Json DisplayProfileStore::toJson() const
{
    json::Json byDisplay = json::Json::object();
    for (const auto& [displayKey, config] : profiles) {
        json::appendNewMember(byDisplay, displayKey, config.toJson());
    }
    json::Json object = json::Json::object();
    object["profiles"] = std::move(byDisplay);
    return object;
}

std::optional<DisplayProfileStore> DisplayProfileStore::fromJson(const json::Json& value)
{
    const json::Json* byDisplay = json::member(value, "profiles");
    // An empty "profiles" object passes and gives an empty store; an array or null does not.
    if (byDisplay == nullptr || !byDisplay->is_object()) {
        return std::nullopt;
    }
    DisplayProfileStore store;
    for (const auto& [displayKey, configValue] : byDisplay->items()) {
        auto config = DisplayLayoutConfig::fromJson(configValue);
        if (!config) {
            // One unreadable profile rejects them all, including those already inserted.
            return std::nullopt;
        }
        store.profiles.insert_or_assign(displayKey, *config);
    }
    return store;
}

std::optional<std::string> DisplayProfileStore::encode() const { return json::encode(toJson()); }

std::optional<DisplayProfileStore> DisplayProfileStore::decode(std::string_view text)
{
    const auto parsed = json::parse(text);
    return parsed ? fromJson(*parsed) : std::nullopt;
}

} // namespace corvella
