#pragma once

#include <optional>

#include "core/Grid.h"
#include "core/LayoutPreset.h"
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

} // namespace corvella
