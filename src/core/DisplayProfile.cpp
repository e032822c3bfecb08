/*
 * Implements a layout configuration and the store that keeps one such configuration per display
 * key, both with JSON forms. Lookups fall back to the caller's global configuration when a display
 * has no profile. Encoding goes from the store through each configuration to text; decoding takes
 * the same path back and stops at the first profile that cannot be read.
 */
#include "core/DisplayProfile.h"

#include <utility>

namespace corvella {

namespace {

// A missing or null margin is no margin; any other value must be a number.
// The outer optional is empty when the member is present but not a number.
std::optional<std::optional<double>> outerMarginFrom(const json::Json& object)
{
    const json::Json* margin = json::member(object, "outerMargin");
    if (margin == nullptr || margin->is_null()) {
        // This is a successful result holding no margin, unlike the std::nullopt below, which
        // makes fromJson fail.
        return std::optional<double>{};
    }
    const auto number = json::readDouble(*margin);
    if (!number) {
        return std::nullopt;
    }
    // The number gets wrapped in an engaged outer optional, so 12 arrives as "read, and the margin
    // is 12".
    return number;
}

} // namespace

DisplayLayoutConfig::DisplayLayoutConfig(LayoutPreset layoutPreset,
                                         double cellGap,
                                         std::optional<double> margin,
                                         double ratio)
    : preset(layoutPreset), gap(cellGap), outerMargin(margin), mainRatio(Grid::clampedMainRatio(ratio))
{
}

double DisplayLayoutConfig::effectiveOuterMargin() const { return outerMargin.value_or(gap); }

json::Json DisplayLayoutConfig::toJson() const
{
    json::Json object = json::Json::object();
    object["preset"] = corvella::toJson(preset);
    object["gap"] = gap;
    // A linked margin leaves no member behind, and outerMarginFrom reads that absence as linked
    // again.
    if (outerMargin) {
        object["outerMargin"] = *outerMargin;
    }
    object["mainRatio"] = mainRatio;
    return object;
}

std::optional<DisplayLayoutConfig> DisplayLayoutConfig::fromJson(const json::Json& value)
{
    const json::Json* presetValue = json::member(value, "preset");
    const json::Json* gapValue = json::member(value, "gap");
    const json::Json* ratioValue = json::member(value, "mainRatio");
    if (presetValue == nullptr || gapValue == nullptr || ratioValue == nullptr) {
        return std::nullopt;
    }
    const auto preset = layoutPresetFromJson(*presetValue);
    const auto gap = json::readDouble(*gapValue);
    const auto margin = outerMarginFrom(value);
    const auto ratio = json::readDouble(*ratioValue);
    // An empty inner margin does not fail here, since only the outer optional is tested.
    if (!preset || !gap || !margin || !ratio) {
        return std::nullopt;
    }
    // Built with the default ratio first; passing the decoded one would send it through the
    // constructor's clamp.
    DisplayLayoutConfig config(*preset, *gap, *margin);
    config.mainRatio = *ratio; // stored as read: decoding does not clamp
    return config;
}

DisplayLayoutConfig DisplayProfileStore::resolvedConfig(std::optional<std::string_view> displayKey,
                                                        const DisplayLayoutConfig& fallback) const
{
    if (!displayKey) {
        return fallback;
    }
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = profiles.find(*displayKey);
    return found == profiles.end() ? fallback : found->second;
}

bool DisplayProfileStore::hasCustomProfile(std::optional<std::string_view> displayKey) const
{
    // The key is tested first because an empty optional must not be dereferenced.
    return displayKey && profiles.find(*displayKey) != profiles.end();
}

void DisplayProfileStore::setProfile(const std::optional<DisplayLayoutConfig>& config, std::string_view displayKey)
{
    if (config) {
        profiles.insert_or_assign(std::string(displayKey), *config);
        return;
    }
    // Removing a profile that was never stored changes nothing.
    const auto found = profiles.find(displayKey);
    if (found != profiles.end()) {
        profiles.erase(found);
    }
}

json::Json DisplayProfileStore::toJson() const
{
    json::Json byDisplay = json::Json::object();
    for (const auto& [displayKey, config] : profiles) {
        // Map keys are unique, so no display key can occur twice in byDisplay.
        json::appendNewMember(byDisplay, displayKey, config.toJson());
    }
    json::Json object = json::Json::object();
    object["profiles"] = std::move(byDisplay);
    return object;
}

std::optional<DisplayProfileStore> DisplayProfileStore::fromJson(const json::Json& value)
{
    const json::Json* byDisplay = json::member(value, "profiles");
    if (byDisplay == nullptr || !byDisplay->is_object()) {
        return std::nullopt;
    }
    DisplayProfileStore store;
    for (const auto& [displayKey, configValue] : byDisplay->items()) {
        auto config = DisplayLayoutConfig::fromJson(configValue);
        if (!config) {
            // The profiles read so far are dropped with the local store, so a caller never
            // receives a partial one.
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
    // Text that does not parse and JSON of the wrong shape both end as none, so callers cannot
    // tell them apart.
    return parsed ? fromJson(*parsed) : std::nullopt;
}

} // namespace corvella
