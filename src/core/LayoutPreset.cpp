/*
 * Keeps the texts of each preset in one table indexed by the enumerator's number, and builds the
 * lookups, the cycling and the JSON form on it. Writing and reading both go through the raw value
 * column, so changing a text there makes values stored earlier unreadable, while titles can change
 * freely.
 */
#include "core/LayoutPreset.h"

#include <cstddef>
#include <string>

namespace corvella {

namespace {

struct PresetTexts {
    std::string_view rawValue;
    std::string_view title;
    std::string_view shortTitle;
    std::string_view subtitle;
};

const PresetTexts& textsOf(LayoutPreset preset)
{
    // The rows must follow the order of the enumerators, since the number alone selects the row.
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<PresetTexts, allLayoutPresets.size()> texts{{
        {"adaptiveGrid", "Adaptive Grid", "Auto", "Adapts to display width & orientation"},
        {"grid3x2", "Grid (3×2)", "3×2", "Up to 6 equal panes in 3×2"},
        {"grid2x2", "Grid (2×2)", "2×2", "Up to 4 large panes in 2×2"},
        {"mainAndStack", "Main + Stack", "Main", "Primary pane with stacked sidebar"},
    }};
    return texts[static_cast<std::size_t>(preset)];
}

} // namespace

std::string_view rawValue(LayoutPreset preset) { return textsOf(preset).rawValue; }

std::string_view id(LayoutPreset preset) { return rawValue(preset); }

std::string_view title(LayoutPreset preset) { return textsOf(preset).title; }

std::string_view shortTitle(LayoutPreset preset) { return textsOf(preset).shortTitle; }

std::string_view subtitle(LayoutPreset preset) { return textsOf(preset).subtitle; }

int capacity(LayoutPreset preset) { return preset == LayoutPreset::grid2x2 ? 4 : 6; }

LayoutPreset next(LayoutPreset preset)
{
    const auto index = static_cast<std::size_t>(preset);
    // Wraps by remainder: mainAndStack has index 3, and (3 + 1) % 4 is 0, which is adaptiveGrid.
    return allLayoutPresets[(index + 1) % allLayoutPresets.size()];
}

std::optional<LayoutPreset> layoutPresetFromRawValue(std::string_view raw)
{
    for (const LayoutPreset preset : allLayoutPresets) {
        if (rawValue(preset) == raw) {
            return preset;
        }
    }
    return std::nullopt;
}

json::Json toJson(LayoutPreset preset) { return std::string(rawValue(preset)); }

std::optional<LayoutPreset> layoutPresetFromJson(const json::Json& value)
{
    const auto raw = json::readString(value);
    // A value that is not a string and a string that matches no preset both give none.
    return raw ? layoutPresetFromRawValue(*raw) : std::nullopt;
}

} // namespace corvella
