#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Grid.h"
#include "core/StrictJson.h"

namespace corvella {

// The four values that decide how windows are laid out on a display.
struct DisplayLayoutConfig {
    LayoutPreset preset = Grid::defaultPreset;
    double gap = Grid::defaultGap;
    // None means linked: the gap serves as the outer margin.
    std::optional<double> outerMargin;
    double mainRatio = Grid::defaultMainRatio;

    DisplayLayoutConfig() = default;

    // Keeps mainRatio in the grid's range (Grid::clampedMainRatio; NaN gives
    // the maximum). Assigning the field or decoding stores any value; the grid
    // bounds the ratio again where it uses it.
    explicit DisplayLayoutConfig(LayoutPreset layoutPreset,
                                 double cellGap = Grid::defaultGap,
                                 std::optional<double> margin = std::nullopt,
                                 double ratio = Grid::defaultMainRatio);

    double effectiveOuterMargin() const;

    // An object with "preset", "gap", "outerMargin" (only when present) and
    // "mainRatio", in that order.
    json::Json toJson() const;

    // Every key but "outerMargin" is required; a missing or null "outerMargin"
    // gives no margin. Nothing is defaulted or clamped; unknown keys are ignored.
    static std::optional<DisplayLayoutConfig> fromJson(const json::Json& value);

    // Exact comparison: a NaN field never compares equal, and an absent margin
    // differs from a present one equal to the gap.
    friend bool operator==(const DisplayLayoutConfig&, const DisplayLayoutConfig&) = default;
};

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
