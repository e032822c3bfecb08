#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "core/KeyCombo.h"

namespace corvella {

// The global hot-key commands. The raw value is also the hot-key id under
// which the action is registered; the case order is the registration order.
enum class HotKeyAction : std::uint32_t {
    tile = 1,
    zoom = 2,
    promote = 3,
    rotate = 4,
    rotateCounterClockwise = 5,
    cycleLayout = 6,
    toggleAuto = 7,
};

using HotKeyBindings = std::map<HotKeyAction, KeyCombo>;

constexpr std::uint32_t id(HotKeyAction action) { return static_cast<std::uint32_t>(action); }

// Ids 1 to 7 only.
std::optional<HotKeyAction> hotKeyActionFromRawValue(std::uint32_t rawValue);

std::span<const HotKeyAction> allHotKeyActions();

KeyCombo defaultCombo(HotKeyAction action);

// Every action bound to its default combination.
HotKeyBindings defaultHotKeyBindings();

} // namespace corvella
