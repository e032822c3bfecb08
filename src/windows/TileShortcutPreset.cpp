/*
 * Holds a fixed table of tile shortcuts and looks entries up by id; the first entry doubles as the
 * default, so the table's order is part of its behaviour.
 */
#include "windows/TileShortcutPreset.h"

#include <array>

#include "platform/PlatformWords.h"

namespace corvella {

namespace {

constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

} // namespace

std::span<const TileShortcutPreset> TileShortcutPreset::all()
{
    // Built on the first call and kept until the program ends, so the returned span and references
    // into it stay valid.
    static const std::array<TileShortcutPreset, 4> presets{{
        {"ctrl_opt_6", KeyCombo{22, controlOption}},
        {"ctrl_opt_t", KeyCombo{17, controlOption}},
        {"ctrl_opt_g", KeyCombo{5, controlOption}},
        {"ctrl_opt_return", KeyCombo{36, controlOption}},
    }};
    return presets;
}

std::string TileShortcutPreset::label() const { return keyComboLabel(combo); }

const TileShortcutPreset& TileShortcutPreset::defaultPreset() { return all().front(); }

const TileShortcutPreset& TileShortcutPreset::matching(std::optional<std::string_view> presetID)
{
    if (presetID) {
        for (const auto& preset : all()) {
            if (preset.id == *presetID) {
                return preset;
            }
        }
    }
    return defaultPreset();
}

} // namespace corvella
