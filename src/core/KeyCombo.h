#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/StrictJson.h"

namespace corvella {

// The label of one key, by virtual key code.
struct KeyName {
    std::uint32_t keyCode;
    std::string_view label;
};

// How key combinations are written for the user: the name of each modifier
// (written in the order control, option, shift, command, each followed by the
// separator), then the key. Keys listed in `keyNames` are written so; every
// other key keeps the label of the standard key table.
struct KeyNotation {
    std::string_view control;
    std::string_view option;
    std::string_view shift;
    std::string_view command;
    std::string_view separator;
    std::span<const KeyName> keyNames;
};

// One keyboard shortcut in its stored form: a macOS virtual key code and a
// Carbon modifier mask. Translated to the X server's keys only where hot keys
// are grabbed. Bits outside the four masks are kept, compared, hashed and
// encoded, but shown nowhere.
struct KeyCombo {
    static constexpr std::uint32_t cmdMask = 0x100;
    static constexpr std::uint32_t shiftMask = 0x200;
    static constexpr std::uint32_t optionMask = 0x800;
    static constexpr std::uint32_t controlMask = 0x1000;

    std::uint32_t keyCode = 0;
    std::uint32_t carbonModifiers = 0;

    bool hasControl() const { return (carbonModifiers & controlMask) != 0; }
    bool hasOption() const { return (carbonModifiers & optionMask) != 0; }
    bool hasShift() const { return (carbonModifiers & shiftMask) != 0; }
    bool hasCommand() const { return (carbonModifiers & cmdMask) != 0; }

    // The modifiers in the order control, option, shift, command, then the
    // key, written in `notation`.
    std::string displayLabel(const KeyNotation& notation) const;
    // The key alone for a menu item (modifiers are set on the item apart);
    // empty for keys that have no one-character label.
    std::string menuKeyEquivalent() const;

    // {"keyCode": ..., "carbonModifiers": ...}
    json::Json toJson() const;
    // Both members required as whole numbers in [0, 2^32 - 1]; other members
    // are ignored.
    static std::optional<KeyCombo> fromJson(const json::Json& value);

    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;

private:
    static std::string keyLabel(std::uint32_t keyCode, std::span<const KeyName> keyNames);
};

} // namespace corvella

template <>
struct std::hash<corvella::KeyCombo> {
    std::size_t operator()(const corvella::KeyCombo& combo) const noexcept
    {
        const std::uint64_t both = (std::uint64_t{combo.keyCode} << 32) | combo.carbonModifiers;
        return std::hash<std::uint64_t>{}(both);
    }
};
