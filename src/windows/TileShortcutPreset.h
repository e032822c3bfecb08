#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/KeyCombo.h"

namespace corvella {

// One of the selectable tile shortcuts of the older single-shortcut setting.
struct TileShortcutPreset {
    std::string id;
    KeyCombo combo;

    // The combination in the platform's key notation.
    std::string label() const;

    static std::span<const TileShortcutPreset> all();
    static const TileShortcutPreset& defaultPreset();
    // The preset with this id, or the default one for no id or an unknown id.
    static const TileShortcutPreset& matching(std::optional<std::string_view> presetID);

    friend bool operator==(const TileShortcutPreset&, const TileShortcutPreset&) = default;
};

} // namespace corvella
