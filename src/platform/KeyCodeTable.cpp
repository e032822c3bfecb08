#include "platform/KeyCodeTable.h"

#include <algorithm>
#include <array>

namespace corvella::KeyCodeTable {

namespace {

// {macOS virtual key code, evdev code}, in the order of the Mac codes.
constexpr std::array table{
    Entry{0, 30},    // A
    Entry{1, 31},    // S
    Entry{2, 32},    // D
    Entry{3, 33},    // F
    Entry{4, 35},    // H
    Entry{5, 34},    // G
    Entry{6, 44},    // Z
    Entry{7, 45},    // X
    Entry{8, 46},    // C
    Entry{9, 47},    // V
    Entry{10, 86},   // ISO section key (KEY_102ND)
    Entry{11, 48},   // B
    Entry{12, 16},   // Q
    Entry{13, 17},   // W
    Entry{14, 18},   // E
    Entry{15, 19},   // R
    Entry{16, 21},   // Y
    Entry{17, 20},   // T
    Entry{18, 2},    // 1
    Entry{19, 3},    // 2
    Entry{20, 4},    // 3
    Entry{21, 5},    // 4
    Entry{22, 7},    // 6
    Entry{23, 6},    // 5
    Entry{24, 13},   // =
    Entry{25, 10},   // 9
    Entry{26, 8},    // 7
    Entry{27, 12},   // -
    Entry{28, 9},    // 8
    Entry{29, 11},   // 0
    Entry{30, 27},   // ]
    Entry{31, 24},   // O
    Entry{32, 22},   // U
    Entry{33, 26},   // [
    Entry{34, 23},   // I
    Entry{35, 25},   // P
    Entry{36, 28},   // Return
    Entry{37, 38},   // L
    Entry{38, 36},   // J
    Entry{39, 40},   // '
    Entry{40, 37},   // K
    Entry{41, 39},   // ;
    Entry{42, 43},   // backslash
    Entry{43, 51},   // ,
    Entry{44, 53},   // /
    Entry{45, 49},   // N
    Entry{46, 50},   // M
    Entry{47, 52},   // .
    Entry{48, 15},   // Tab
    Entry{49, 57},   // Space
    Entry{50, 41},   // `
    Entry{51, 14},   // Delete (Backspace)
    Entry{53, 1},    // Escape
    Entry{64, 187},  // F17
    Entry{65, 83},   // keypad .
    Entry{67, 55},   // keypad *
    Entry{69, 78},   // keypad +
    Entry{71, 69},   // keypad Clear (Num Lock)
    Entry{75, 98},   // keypad /
    Entry{76, 96},   // keypad Enter
    Entry{78, 74},   // keypad -
    Entry{79, 188},  // F18
    Entry{80, 189},  // F19
    Entry{81, 117},  // keypad =
    Entry{82, 82},   // keypad 0
    Entry{83, 79},   // keypad 1
    Entry{84, 80},   // keypad 2
    Entry{85, 81},   // keypad 3
    Entry{86, 75},   // keypad 4
    Entry{87, 76},   // keypad 5
    Entry{88, 77},   // keypad 6
    Entry{89, 71},   // keypad 7
    Entry{90, 190},  // F20
    Entry{91, 72},   // keypad 8
    Entry{92, 73},   // keypad 9
    Entry{96, 63},   // F5
    Entry{97, 64},   // F6
    Entry{98, 65},   // F7
    Entry{99, 61},   // F3
    Entry{100, 66},  // F8
    Entry{101, 67},  // F9
    Entry{103, 87},  // F11
    Entry{105, 183}, // F13
    Entry{106, 186}, // F16
    Entry{107, 184}, // F14
    Entry{109, 68},  // F10
    Entry{111, 88},  // F12
    Entry{113, 185}, // F15
    Entry{114, 110}, // Help (Insert)
    Entry{115, 102}, // Home
    Entry{116, 104}, // Page Up
    Entry{117, 111}, // Forward Delete (Delete)
    Entry{118, 62},  // F4
    Entry{119, 107}, // End
    Entry{120, 60},  // F2
    Entry{121, 109}, // Page Down
    Entry{122, 59},  // F1
    Entry{123, 105}, // Left arrow
    Entry{124, 106}, // Right arrow
    Entry{125, 108}, // Down arrow
    Entry{126, 103}, // Up arrow
};

constexpr std::uint32_t x11Offset = 8;

} // namespace

std::span<const Entry> entries()
{
    return table;
}

std::optional<std::uint32_t> evdevFromMac(std::uint32_t macKeyCode)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [macKeyCode](const Entry& entry) { return entry.macKeyCode == macKeyCode; });
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->evdevCode;
}

std::optional<std::uint32_t> macFromEvdev(std::uint32_t evdevCode)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [evdevCode](const Entry& entry) { return entry.evdevCode == evdevCode; });
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->macKeyCode;
}

std::optional<std::uint32_t> x11FromMac(std::uint32_t macKeyCode)
{
    const auto evdev = evdevFromMac(macKeyCode);
    if (!evdev) {
        return std::nullopt;
    }
    return *evdev + x11Offset;
}

std::optional<std::uint32_t> macFromX11(std::uint32_t x11Keycode)
{
    if (x11Keycode < x11Offset) {
        return std::nullopt;
    }
    return macFromEvdev(x11Keycode - x11Offset);
}

} // namespace corvella::KeyCodeTable
