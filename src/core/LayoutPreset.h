#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/StrictJson.h"

namespace corvella {

// The layout presets, in listing and cycling order.
enum class LayoutPreset { adaptiveGrid, grid3x2, grid2x2, mainAndStack };

inline constexpr std::array<LayoutPreset, 4> allLayoutPresets{
    LayoutPreset::adaptiveGrid, LayoutPreset::grid3x2, LayoutPreset::grid2x2, LayoutPreset::mainAndStack};

// The stored form of a preset ("adaptiveGrid", "grid3x2", ...).
std::string_view rawValue(LayoutPreset preset);

// The preset's identity; the same text as its raw value.
std::string_view id(LayoutPreset preset);

std::string_view title(LayoutPreset preset);
std::string_view shortTitle(LayoutPreset preset);
std::string_view subtitle(LayoutPreset preset);

// Number of window slots the preset fills: 4 for grid2x2, 6 otherwise.
int capacity(LayoutPreset preset);

// The preset after this one in listing order, wrapping around to the first.
LayoutPreset next(LayoutPreset preset);

// The preset whose raw value is exactly `raw` (case-sensitive), or none.
std::optional<LayoutPreset> layoutPresetFromRawValue(std::string_view raw);

// A preset is stored as a single JSON string holding its raw value.
json::Json toJson(LayoutPreset preset);
std::optional<LayoutPreset> layoutPresetFromJson(const json::Json& value);

} // namespace corvella
