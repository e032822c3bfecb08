#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace corvella {

// The table between macOS virtual key codes (the stored form of shortcuts) and
// physical key positions as Linux evdev codes (KEY_A = 30). It covers letters,
// digits and punctuation (with the ISO key beside left Shift), Return, Tab,
// Space, Delete (Backspace), Escape, F1 to F20, Help (Insert), Forward Delete
// (Delete), Home, End, Page Up and Down, the arrows and the keypad, whose Clear
// key sits where Num Lock is. Modifier keys and keys that exist on one side
// only have no entry. Each code appears once per column, so the two
// directions agree. Pure data; any thread.
namespace KeyCodeTable {

struct Entry {
    std::uint32_t macKeyCode;
    std::uint32_t evdevCode;
};

std::span<const Entry> entries();

std::optional<std::uint32_t> evdevFromMac(std::uint32_t macKeyCode);
std::optional<std::uint32_t> macFromEvdev(std::uint32_t evdevCode);

// X11 key codes are evdev codes plus 8 on every current X server.
std::optional<std::uint32_t> x11FromMac(std::uint32_t macKeyCode);
std::optional<std::uint32_t> macFromX11(std::uint32_t x11Keycode);

} // namespace KeyCodeTable

} // namespace corvella
