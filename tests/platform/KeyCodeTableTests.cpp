/*
 * Checks the table that translates key codes between macOS, evdev and X11 against a second list of
 * keys written out here. The list is compared in both directions: each listed key must translate,
 * and each entry of the table must be listed. A key added to the table therefore needs a line here
 * too, or the test of the entries fails. Further tests cover codes that must give no result and
 * compare the list's Mac codes with the labels shown for shortcuts.
 */
#include "platform/KeyCodeTable.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "core/KeyCombo.h"

namespace corvella {
namespace {

// One physical key under both numberings. The X11 code has no field, since it follows from the
// evdev code.
struct KnownKey {
    const char* name;  // the key's label when it types one character
    // Zero is a real code here, that of A, so a lookup cannot use 0 to say that there is no key.
    std::uint32_t mac;
    std::uint32_t evdev;
};

// Listed by keyboard area. The evdev side comes from the kernel's own header,
// so a wrong number in the table cannot be repeated here.
constexpr KnownKey knownKeys[] = {
    {"A", 0, KEY_A},   {"B", 11, KEY_B},  {"C", 8, KEY_C},  {"D", 2, KEY_D},   {"E", 14, KEY_E},
    {"F", 3, KEY_F},   {"G", 5, KEY_G},   {"H", 4, KEY_H},  {"I", 34, KEY_I},  {"J", 38, KEY_J},
    {"K", 40, KEY_K},  {"L", 37, KEY_L},  {"M", 46, KEY_M}, {"N", 45, KEY_N},  {"O", 31, KEY_O},
    {"P", 35, KEY_P},  {"Q", 12, KEY_Q},  {"R", 15, KEY_R}, {"S", 1, KEY_S},   {"T", 17, KEY_T},
    {"U", 32, KEY_U},  {"V", 9, KEY_V},   {"W", 13, KEY_W}, {"X", 7, KEY_X},   {"Y", 16, KEY_Y},
    {"Z", 6, KEY_Z},

    {"0", 29, KEY_0},  {"1", 18, KEY_1},  {"2", 19, KEY_2}, {"3", 20, KEY_3},  {"4", 21, KEY_4},
    {"5", 23, KEY_5},  {"6", 22, KEY_6},  {"7", 26, KEY_7}, {"8", 28, KEY_8},  {"9", 25, KEY_9},

    {"=", 24, KEY_EQUAL},      {"-", 27, KEY_MINUS},     {"]", 30, KEY_RIGHTBRACE}, {"[", 33, KEY_LEFTBRACE},
    {"'", 39, KEY_APOSTROPHE}, {";", 41, KEY_SEMICOLON}, {"\\", 42, KEY_BACKSLASH}, {",", 43, KEY_COMMA},
    {"/", 44, KEY_SLASH},      {".", 47, KEY_DOT},       {"`", 50, KEY_GRAVE},      {"ISO section", 10, KEY_102ND},

    {"Return", 36, KEY_ENTER}, {"Tab", 48, KEY_TAB}, {"Space", 49, KEY_SPACE}, {"Delete", 51, KEY_BACKSPACE},
    {"Escape", 53, KEY_ESC},

    {"F1", 122, KEY_F1},   {"F2", 120, KEY_F2},   {"F3", 99, KEY_F3},    {"F4", 118, KEY_F4},
    {"F5", 96, KEY_F5},    {"F6", 97, KEY_F6},    {"F7", 98, KEY_F7},    {"F8", 100, KEY_F8},
    {"F9", 101, KEY_F9},   {"F10", 109, KEY_F10}, {"F11", 103, KEY_F11}, {"F12", 111, KEY_F12},
    {"F13", 105, KEY_F13}, {"F14", 107, KEY_F14}, {"F15", 113, KEY_F15}, {"F16", 106, KEY_F16},
    {"F17", 64, KEY_F17},  {"F18", 79, KEY_F18},  {"F19", 80, KEY_F19},  {"F20", 90, KEY_F20},

    {"Help", 114, KEY_INSERT},      {"Forward Delete", 117, KEY_DELETE}, {"Home", 115, KEY_HOME},
    {"End", 119, KEY_END},          {"Page Up", 116, KEY_PAGEUP},        {"Page Down", 121, KEY_PAGEDOWN},
    {"Left arrow", 123, KEY_LEFT},  {"Right arrow", 124, KEY_RIGHT},     {"Down arrow", 125, KEY_DOWN},
    {"Up arrow", 126, KEY_UP},

    {"keypad 0", 82, KEY_KP0},          {"keypad 1", 83, KEY_KP1},         {"keypad 2", 84, KEY_KP2},
    {"keypad 3", 85, KEY_KP3},          {"keypad 4", 86, KEY_KP4},         {"keypad 5", 87, KEY_KP5},
    {"keypad 6", 88, KEY_KP6},          {"keypad 7", 89, KEY_KP7},         {"keypad 8", 91, KEY_KP8},
    {"keypad 9", 92, KEY_KP9},          {"keypad .", 65, KEY_KPDOT},       {"keypad *", 67, KEY_KPASTERISK},
    {"keypad +", 69, KEY_KPPLUS},       {"keypad Clear", 71, KEY_NUMLOCK}, {"keypad /", 75, KEY_KPSLASH},
    {"keypad Enter", 76, KEY_KPENTER},  {"keypad -", 78, KEY_KPMINUS},     {"keypad =", 81, KEY_KPEQUAL},
};

TEST(KeyCodeTable, TranslatesEveryKnownKeyBothWays)
{
    for (const auto& key : knownKeys) {
        // Names the key in any failure below, which would otherwise show only numbers.
        SCOPED_TRACE(key.name);
        EXPECT_EQ(KeyCodeTable::evdevFromMac(key.mac), key.evdev);
        EXPECT_EQ(KeyCodeTable::macFromEvdev(key.evdev), key.mac);
        // X key codes are evdev codes moved up by 8: KEY_A is 30, so Mac code 0 gives 38 here, and
        // the next line takes 38 back to 0.
        EXPECT_EQ(KeyCodeTable::x11FromMac(key.mac), key.evdev + 8);
        EXPECT_EQ(KeyCodeTable::macFromX11(key.evdev + 8), key.mac);
    }
}

// The reverse of the test above, which would not notice surplus entries in the table.
TEST(KeyCodeTable, HoldsOnlyKnownKeysEachCodeOncePerColumn)
{
    std::set<std::pair<std::uint32_t, std::uint32_t>> known;
    for (const auto& key : knownKeys) {
        // Codes are kept as pairs, so an entry that joins two known codes wrongly, such as Mac 0
        // with KEY_B, is not taken for a known one.
        known.emplace(key.mac, key.evdev);
    }
    std::set<std::uint32_t> macCodes;
    std::set<std::uint32_t> evdevCodes;
    for (const auto& entry : KeyCodeTable::entries()) {
        EXPECT_TRUE(known.contains({entry.macKeyCode, entry.evdevCode}))
            << "unchecked entry " << entry.macKeyCode << " -> " << entry.evdevCode;
        // insert() reports false for a value already present. A repeated code in either column
        // would leave the lookup from that column with two answers.
        EXPECT_TRUE(macCodes.insert(entry.macKeyCode).second) << "mac code twice: " << entry.macKeyCode;
        EXPECT_TRUE(evdevCodes.insert(entry.evdevCode).second) << "evdev code twice: " << entry.evdevCode;
    }
    // The loop alone would pass a table with entries missing. Since each entry is known and no Mac
    // code repeats, equal counts mean that the table holds the whole list.
    EXPECT_EQ(macCodes.size(), known.size());
}

TEST(KeyCodeTable, KeysWithoutAnEntryGiveNone)
{
    // Unassigned codes, modifier keys, volume and JIS keys, and codes past the end.
    for (const std::uint32_t mac : {52u, 54u, 55u, 56u, 58u, 59u, 63u, 66u, 72u, 93u, 127u, 1000u}) {
        // Both lookups that start from a Mac code are tried, as an X11 result must not be made by
        // adding 8 to a missing evdev code.
        EXPECT_EQ(KeyCodeTable::evdevFromMac(mac), std::nullopt) << mac;
        EXPECT_EQ(KeyCodeTable::x11FromMac(mac), std::nullopt) << mac;
    }
    // KEY_HELP is among these although the Mac has a Help key: the list pairs that key with
    // KEY_INSERT.
    for (const std::uint32_t evdev : {0u, 84u, unsigned{KEY_LEFTSHIFT}, unsigned{KEY_LEFTCTRL},
                                      unsigned{KEY_LEFTMETA}, unsigned{KEY_SYSRQ}, unsigned{KEY_HELP}, 1000u}) {
        EXPECT_EQ(KeyCodeTable::macFromEvdev(evdev), std::nullopt) << evdev;
    }
    // X key codes start at 8.
    for (const std::uint32_t x11 : {0u, 7u, 8u, 256u}) {
        // 0 and 7 lie below the offset, where an unsigned 7 - 8 would wrap round to a huge number.
        // 8 stands for evdev 0 and 256 for evdev 248, neither of which has an entry.
        EXPECT_EQ(KeyCodeTable::macFromX11(x11), std::nullopt) << x11;
    }
}

TEST(KeyCodeTable, MacCodesAgreeWithTheShortcutLabels)
{
    for (const auto& key : knownKeys) {
        // Only names of one character double as labels. "A" and the backslash are compared, while
        // "F1" and "Tab" are names for the failure messages alone.
        if (std::string(key.name).size() == 1) {
            // The modifier mask is 0, so the label is the key by itself. The extra parentheses
            // keep the comma inside the braces from splitting the macro's arguments.
            EXPECT_EQ((KeyCombo{key.mac, 0}.displayLabel(KeyNotation{})), key.name);
        }
    }
}

} // namespace
} // namespace corvella
