#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/StrictJson.h"

namespace corvella {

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

    // Modifier glyphs in the order ⌃⌥⇧⌘, then the key, without separators.
    std::string displayLabel() const;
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
    static std::string keyLabel(std::uint32_t keyCode);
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
