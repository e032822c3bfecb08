/*
 * Holds the layout values of a display and moves them to and from JSON. The constructor clamps the
 * main ratio, while fromJson restores it as read and gives none as soon as one member is missing
 * or unreadable.
 */
#include "core/DisplayLayoutConfig.h"

namespace corvella {

namespace {

// A missing or null margin is no margin; any other value must be a number.
// The outer optional is empty when the member is present but not a number.
std::optional<std::optional<double>> outerMarginFrom(const json::Json& object)
{
    const json::Json* margin = json::member(object, "outerMargin");
    if (margin == nullptr || margin->is_null()) {
        // Engaged outside, empty inside: reading succeeded and the margin is linked to the gap.
        return std::optional<double>{};
    }
    const auto number = json::readDouble(*margin);
    if (!number) {
        return std::nullopt;
    }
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
    // Writing the gap here instead would turn a linked margin into a fixed one when the object is
    // read back.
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
    // For the margin this tests the outer optional only, so a linked margin passes and a text
    // value fails.
    if (!preset || !gap || !margin || !ratio) {
        return std::nullopt;
    }
    // The ratio is left out of this call because the constructor would clamp it.
    DisplayLayoutConfig config(*preset, *gap, *margin);
    config.mainRatio = *ratio; // stored as read: decoding does not clamp
    return config;
}

} // namespace corvella
