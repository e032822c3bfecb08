#pragma once

#include <optional>
#include <string>

#include "core/LayoutPreset.h"

namespace corvella {

// The tint of a HUD toast. Its colour follows the colour scheme: the dark or
// light base colour of the palette entry of the same name.
enum class HUDAccentKind { brand, emerald, amber };

// What one HUD toast shows: two lines of text and an icon. The icon is the
// preset's schematic glyph when presetGlyph is set, else the named system
// symbol, else the grid symbol.
struct SpatialHUDMessage {
    std::string title;
    std::string subtitle;
    std::optional<LayoutPreset> presetGlyph;
    std::optional<std::string> systemSymbol;
    HUDAccentKind accent = HUDAccentKind::brand;

    friend bool operator==(const SpatialHUDMessage&, const SpatialHUDMessage&) = default;
};

} // namespace corvella
