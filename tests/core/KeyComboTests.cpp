/*
 * Checks how a key code and a modifier mask turn into a label, a menu key equivalent and JSON, and
 * how such pairs compare and hash. The larger tables run as parameterized suites, where one test
 * body is repeated for each row and the row also supplies the test's name. Two notations defined
 * at the top, one made of glyphs and one of joined names, are shared by the label checks, so
 * editing either shifts expected strings in several tests. The tests keep no mutable state between
 * them and can run in any order.
 */
#include "core/KeyCombo.h"

#include <string>
#include <unordered_set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvella {
namespace {

// The glyphs of the standard key table, no separators.
constexpr KeyNotation glyphs{"\u2303", "\u2325", "\u21E7", "\u2318", "", {}};

// Lists three codes and no more, so that desktop labels can be checked both for keys with a name
// of their own and for keys that fall back. Code 36 reads Return here, while the glyph notation
// with its empty list shows the arrow from the standard table.
constexpr KeyName desktopKeyNames[] = {{36, "Return"}, {51, "Backspace"}, {123, "Left"}};
// Names joined by "+", with some keys named apart.
constexpr KeyNotation desktop{"Ctrl", "Alt", "Shift", "Super", "+", desktopKeyNames};

// One row of the key table. The code also forms the test name, so a code may appear in one row at
// most. An empty menuKeyEquivalent marks a code for which no equivalent exists, and its label is
// then Key followed by the number, such as Key10.
struct KeyCase {
    std::uint32_t keyCode;
    const char* label;
    const char* menuKeyEquivalent;
};

// Each table needs its own fixture type, because TestWithParam fixes the type of the row and the
// instantiation finds its tests through the fixture's name.
class KeyComboKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyComboKeys, LabelAndMenuKeyEquivalentOfEachKey)
{
    const auto& param = GetParam();
    // A mask of 0 leaves the key part alone in the label, so code 0 must give exactly A with
    // nothing in front.
    const KeyCombo combo{param.keyCode, 0};
    EXPECT_EQ(combo.displayLabel(glyphs), param.label);
    EXPECT_EQ(combo.menuKeyEquivalent(), param.menuKeyEquivalent);
}

// Every code of the label table, and codes around and past it.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyComboKeys,
    testing::Values(
        KeyCase{0, "A", "a"}, KeyCase{1, "S", "s"}, KeyCase{2, "D", "d"}, KeyCase{3, "F", "f"},
        KeyCase{4, "H", "h"}, KeyCase{5, "G", "g"}, KeyCase{6, "Z", "z"}, KeyCase{7, "X", "x"},
        KeyCase{8, "C", "c"}, KeyCase{9, "V", "v"}, KeyCase{11, "B", "b"}, KeyCase{12, "Q", "q"},
        KeyCase{13, "W", "w"}, KeyCase{14, "E", "e"}, KeyCase{15, "R", "r"}, KeyCase{16, "Y", "y"},
        KeyCase{17, "T", "t"}, KeyCase{31, "O", "o"}, KeyCase{32, "U", "u"}, KeyCase{34, "I", "i"},
        KeyCase{35, "P", "p"}, KeyCase{37, "L", "l"}, KeyCase{38, "J", "j"}, KeyCase{40, "K", "k"},
        KeyCase{45, "N", "n"}, KeyCase{46, "M", "m"},
        KeyCase{18, "1", "1"}, KeyCase{19, "2", "2"}, KeyCase{20, "3", "3"}, KeyCase{21, "4", "4"},
        KeyCase{22, "6", "6"}, KeyCase{23, "5", "5"}, KeyCase{25, "9", "9"}, KeyCase{26, "7", "7"},
        KeyCase{28, "8", "8"}, KeyCase{29, "0", "0"},
        KeyCase{24, "=", "="}, KeyCase{27, "-", "-"}, KeyCase{30, "]", "]"}, KeyCase{33, "[", "["},
        KeyCase{39, "'", "'"}, KeyCase{41, ";", ";"}, KeyCase{42, "\\", "\\"}, KeyCase{43, ",", ","},
        KeyCase{44, "/", "/"}, KeyCase{47, ".", "."}, KeyCase{50, "`", "`"},
        KeyCase{36, "\u21A9", "\r"}, KeyCase{48, "\u21E5", "\t"}, KeyCase{49, "Space", " "},
        KeyCase{51, "\u232B", "\u232B"}, KeyCase{53, "\u238B", "\u238B"},
        KeyCase{123, "\u2190", "\u2190"}, KeyCase{124, "\u2192", "\u2192"}, KeyCase{125, "\u2193", "\u2193"},
        KeyCase{126, "\u2191", "\u2191"},
        KeyCase{10, "Key10", ""}, KeyCase{52, "Key52", ""}, KeyCase{54, "Key54", ""},
        KeyCase{122, "Key122", ""}, KeyCase{127, "Key127", ""}, KeyCase{4294967295U, "Key4294967295", ""}),
    [](const auto& tested) { return "code" + std::to_string(tested.param.keyCode); });

// One row of the modifier table, with the same combination spelled in both notations. The flags
// stand in the order in which the label shows the modifiers: control, option, shift, command. The
// mask forms the test name and so must differ from row to row.
struct ModifierCase {
    std::uint32_t mask;
    const char* label;
    const char* desktopLabel;
    bool control;
    bool option;
    bool shift;
    bool command;
};

class KeyComboModifiers : public testing::TestWithParam<ModifierCase> {};

TEST_P(KeyComboModifiers, ModifiersInFixedOrderAndAccessors)
{
    const auto& param = GetParam();
    // Code 15 is R in the standard table and is not in desktopKeyNames, so both labels end in R
    // and differ in the modifier part alone.
    const KeyCombo combo{15, param.mask};
    EXPECT_EQ(combo.displayLabel(glyphs), param.label);
    EXPECT_EQ(combo.displayLabel(desktop), param.desktopLabel);
    EXPECT_EQ(combo.hasControl(), param.control);
    EXPECT_EQ(combo.hasOption(), param.option);
    EXPECT_EQ(combo.hasShift(), param.shift);
    EXPECT_EQ(combo.hasCommand(), param.command);
    // The mask has no part in the key equivalent: it stays a lowercase r even for the rows with
    // shift.
    EXPECT_EQ(combo.menuKeyEquivalent(), "r");
}

// Some masks are written as plain numbers to pin the bit values as well. 6656 is 4096 + 2048 +
// 512, which is control, option and shift; 0x1B00 adds 256 for command. In the last row 0x0400
// lies between the shift and option bits, so a mask test that is too wide would show up there.
INSTANTIATE_TEST_SUITE_P(
    Masks, KeyComboModifiers,
    testing::Values(ModifierCase{0, "R", "R", false, false, false, false},
                    ModifierCase{KeyCombo::controlMask | KeyCombo::optionMask, "\u2303\u2325R", "Ctrl+Alt+R", true,
                                 true, false, false},
                    ModifierCase{6656, "\u2303\u2325\u21E7R", "Ctrl+Alt+Shift+R", true, true, true, false},
                    ModifierCase{KeyCombo::cmdMask, "\u2318R", "Super+R", false, false, false, true},
                    ModifierCase{KeyCombo::shiftMask | KeyCombo::cmdMask, "\u21E7\u2318R", "Shift+Super+R", false,
                                 false, true, true},
                    ModifierCase{0x1B00, "\u2303\u2325\u21E7\u2318R", "Ctrl+Alt+Shift+Super+R", true, true, true,
                                 true},
                    // Bits outside the four masks show nowhere.
                    ModifierCase{0x0001 | 0x0400 | 0x80000000U, "R", "R", false, false, false, false}),
    [](const auto& tested) { return "mask" + std::to_string(tested.param.mask); });

TEST(KeyCombo, NotationNamesOnlyTheKeysItLists)
{
    const std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ((KeyCombo{36, controlOption}.displayLabel(desktop)), "Ctrl+Alt+Return");
    EXPECT_EQ((KeyCombo{123, KeyCombo::shiftMask}.displayLabel(desktop)), "Shift+Left");
    // Keys it does not list keep the standard table's label, or Key and the code.
    EXPECT_EQ((KeyCombo{43, KeyCombo::controlMask}.displayLabel(desktop)), "Ctrl+,");
    // Code 124 is unlisted although its neighbour 123 is listed, so the arrow of the standard
    // table appears. With no modifiers there is no separator either.
    EXPECT_EQ((KeyCombo{124, 0}.displayLabel(desktop)), "\u2192");
    EXPECT_EQ((KeyCombo{10, controlOption}.displayLabel(desktop)), "Ctrl+Alt+Key10");
    // The key equivalent of a menu item never depends on the notation.
    EXPECT_EQ((KeyCombo{51, 0}.menuKeyEquivalent()), "\u232B");
}

// The raw mask is what goes into the carbonModifiers member, so a changed constant would give
// combos already written as JSON another meaning. Control with option, for example, is stored as
// 4096 + 2048 = 6144.
TEST(KeyCombo, MaskConstantsAreTheCarbonBits)
{
    EXPECT_EQ(KeyCombo::cmdMask, 256U);
    EXPECT_EQ(KeyCombo::shiftMask, 512U);
    EXPECT_EQ(KeyCombo::optionMask, 2048U);
    EXPECT_EQ(KeyCombo::controlMask, 4096U);
}

TEST(KeyCombo, OtherBitsStillCountForEqualityAndHashing)
{
    const KeyCombo plain{0, 0};
    const KeyCombo extraBit{0, 0x0001};
    EXPECT_NE(plain, extraBit);
    // Two unequal combos can share a label, so a label cannot stand in for the combo as an
    // identity.
    EXPECT_EQ(plain.displayLabel(glyphs), extraBit.displayLabel(glyphs));

    // Lookup in the set needs hash and equality to agree: an equal combo built anew must be found,
    // and one that differs in an unused bit must not.
    const std::unordered_set<KeyCombo> set{plain, {1, 2}, {22, 6144}};
    EXPECT_TRUE(set.contains(KeyCombo{22, 6144}));
    EXPECT_FALSE(set.contains(extraBit));
    // The fields are fed in order, so swapping them changes the hash.
    EXPECT_EQ(std::hash<KeyCombo>{}({1, 2}), std::hash<KeyCombo>{}({1, 2}));
    // Unequal values may collide in general. This pair rules out a symmetric mix, such as a plain
    // xor of the two fields, which would give the same result for both.
    EXPECT_NE(std::hash<KeyCombo>{}({1, 2}), std::hash<KeyCombo>{}({2, 1}));
}

TEST(KeyCombo, EncodesBothMembersInOrderAndDecodesBack)
{
    const KeyCombo combo{22, 6144};
    EXPECT_EQ(json::encode(combo.toJson()), R"({"keyCode":22,"carbonModifiers":6144})");
    EXPECT_EQ(KeyCombo::fromJson(combo.toJson()), combo);

    // The highest 32-bit value in both fields goes through actual text, so a detour through a
    // signed 32-bit number on the way out or back would fail here.
    const KeyCombo largest{4294967295U, 4294967295U};
    const auto text = json::encode(largest.toJson());
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(text);
    const auto parsed = json::parse(*text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(KeyCombo::fromJson(*parsed), largest);
}

// One decoding row. The name becomes part of the test name, so it must be unique and hold only
// characters that GoogleTest accepts there. An empty expected value means that the decoder refuses
// the input.
struct DecodeCase {
    const char* name;
    const char* text;
    std::optional<KeyCombo> expected;
};

class KeyComboDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyComboDecoding, AcceptsOnlyTwoWholeNumbersInRange)
{
    const auto& param = GetParam();
    const auto parsed = json::parse(param.text);
    // The text has to be valid JSON, so that a refusal in the next check comes from fromJson and
    // not from the parser.
    ASSERT_TRUE(parsed) << param.text;
    EXPECT_EQ(KeyCombo::fromJson(*parsed), param.expected);
}

// The range ends at 4294967295, which is accepted, while 4294967296 is refused. 22.0 is refused
// despite its whole value, because a number written with a fraction part is not taken as an
// integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyComboDecoding,
    testing::Values(
        DecodeCase{"plain", R"({"keyCode":22,"carbonModifiers":6144})", KeyCombo{22, 6144}},
        DecodeCase{"eitherOrder", R"({"carbonModifiers":6656,"keyCode":15})", KeyCombo{15, 6656}},
        DecodeCase{"otherMembersIgnored", R"({"keyCode":0,"label":"A","carbonModifiers":0,"x":null})",
                   KeyCombo{0, 0}},
        DecodeCase{"largest", R"({"keyCode":4294967295,"carbonModifiers":0})", KeyCombo{4294967295U, 0}},
        DecodeCase{"missingKeyCode", R"({"carbonModifiers":6144})", std::nullopt},
        DecodeCase{"missingModifiers", R"({"keyCode":22})", std::nullopt},
        DecodeCase{"negative", R"({"keyCode":-1,"carbonModifiers":0})", std::nullopt},
        DecodeCase{"outOfRange", R"({"keyCode":22,"carbonModifiers":4294967296})", std::nullopt},
        DecodeCase{"fraction", R"({"keyCode":22.5,"carbonModifiers":0})", std::nullopt},
        DecodeCase{"wholeFraction", R"({"keyCode":22.0,"carbonModifiers":0})", std::nullopt},
        DecodeCase{"boolean", R"({"keyCode":true,"carbonModifiers":0})", std::nullopt},
        DecodeCase{"text", R"({"keyCode":"22","carbonModifiers":0})", std::nullopt},
        DecodeCase{"null", R"({"keyCode":22,"carbonModifiers":null})", std::nullopt},
        DecodeCase{"notAnObject", R"([22,6144])", std::nullopt},
        DecodeCase{"number", R"(22)", std::nullopt}),
    [](const auto& tested) { return tested.param.name; });

} // namespace
} // namespace corvella
