#include "windows/HotKeyAction.h"

#include <array>

#include "platform/PlatformWords.h"

namespace corvella {

namespace {

constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

constexpr std::array actions{
    HotKeyAction::tile,   HotKeyAction::zoom,        HotKeyAction::promote,    HotKeyAction::rotate,
    HotKeyAction::rotateCounterClockwise, HotKeyAction::cycleLayout, HotKeyAction::toggleAuto,
};

} // namespace

std::optional<HotKeyAction> hotKeyActionFromRawValue(std::uint32_t rawValue)
{
    if (rawValue < id(HotKeyAction::tile) || rawValue > id(HotKeyAction::toggleAuto)) {
        return std::nullopt;
    }
    return static_cast<HotKeyAction>(rawValue);
}

std::span<const HotKeyAction> allHotKeyActions() { return actions; }

KeyCombo defaultCombo(HotKeyAction action)
{
    switch (action) {
    case HotKeyAction::tile:
        return KeyCombo{22, controlOption};
    case HotKeyAction::zoom:
        return KeyCombo{6, controlOption};
    case HotKeyAction::promote:
        return KeyCombo{18, controlOption};
    case HotKeyAction::rotate:
        return KeyCombo{15, controlOption};
    case HotKeyAction::rotateCounterClockwise:
        return KeyCombo{15, controlOption | KeyCombo::shiftMask};
    case HotKeyAction::cycleLayout:
        return KeyCombo{37, controlOption};
    case HotKeyAction::toggleAuto:
        return KeyCombo{0, controlOption};
    }
    return KeyCombo{0, 0};
}

HotKeyBindings defaultHotKeyBindings()
{
    HotKeyBindings bindings;
    for (auto action : actions) {
        bindings.emplace(action, defaultCombo(action));
    }
    return bindings;
}

std::span<const TileShortcutPreset> TileShortcutPreset::all()
{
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
