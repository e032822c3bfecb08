/*
 * Holds the fixed tables behind the hot-key commands: their order, the check that turns a raw id
 * back into an action, and the default combinations. A new action has to be added to the array,
 * the switch and, if it comes last, the upper bound of the range check.
 */
#include "windows/HotKeyAction.h"

#include <array>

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
    // The range check suffices because the enumerators run from 1 to 7 without gaps; 0 and 8 give
    // none.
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
        // Same key code as rotate, so only the shift bit tells the two combinations apart.
        return KeyCombo{15, controlOption | KeyCombo::shiftMask};
    case HotKeyAction::cycleLayout:
        return KeyCombo{37, controlOption};
    case HotKeyAction::toggleAuto:
        // Zero is an ordinary key code here, not a mark for an unbound action.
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

} // namespace corvella
