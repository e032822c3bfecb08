/*
 * Turns a stored shortcut into text for the user, into a menu key and into JSON, and reads it back
 * from JSON. Both texts take the key's label from one lookup: the display text lets the caller's
 * notation override the standard table, while the menu key passes no overrides and so is the same
 * under every notation. Decoding gives a combination only when both numbers are readable.
 */
#include "core/KeyCombo.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace corvella {

namespace {

// Labels of the keys of a standard layout, by virtual key code.
constexpr std::array<KeyName, 56> keyNames{{
    {0, "A"},  {1, "S"},  {2, "D"},  {3, "F"},  {4, "H"},  {5, "G"},  {6, "Z"},  {7, "X"},
    {8, "C"},  {9, "V"},  {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {16, "Y"},
    {17, "T"}, {31, "O"}, {32, "U"}, {34, "I"}, {35, "P"}, {37, "L"}, {38, "J"}, {40, "K"},
    {45, "N"}, {46, "M"},
    {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {25, "9"}, {26, "7"},
    {28, "8"}, {29, "0"},
    {24, "="}, {27, "-"}, {30, "]"}, {33, "["}, {39, "'"}, {41, ";"}, {42, "\\"}, {43, ","},
    {44, "/"}, {47, "."}, {50, "`"},
    {36, "\u21A9"}, {48, "\u21E5"}, {49, "Space"}, {51, "\u232B"}, {53, "\u238B"},
    {123, "\u2190"}, {124, "\u2192"}, {125, "\u2193"}, {126, "\u2191"},
}};

constexpr std::uint32_t spaceKey = 49;
constexpr std::uint32_t tabKey = 48;
constexpr std::uint32_t returnKey = 36;

// Every label of the table that is one character is one code point, so
// counting code points tells one character from a word.
bool isSingleCodePoint(std::string_view text)
{
    const auto leadBytes = std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return leadBytes == 1;
}

// Bytes of multi-byte characters lie outside A to Z and pass through unchanged, so symbol labels
// survive.
std::string lowercasedAscii(std::string text)
{
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::optional<std::string_view> labelIn(std::span<const KeyName> names, std::uint32_t keyCode)
{
    const auto found =
        std::find_if(names.begin(), names.end(), [keyCode](const KeyName& key) { return key.keyCode == keyCode; });
    if (found == names.end()) {
        return std::nullopt;
    }
    return found->label;
}

} // namespace

std::string KeyCombo::keyLabel(std::uint32_t keyCode, std::span<const KeyName> notationNames)
{
    // The caller's names are searched first, which is what lets them replace a standard label.
    if (const auto label = labelIn(notationNames, keyCode)) {
        return std::string(*label);
    }
    if (const auto label = labelIn(keyNames, keyCode)) {
        return std::string(*label);
    }
    // Keys in neither table still get a distinct text, such as "Key200" for code 200.
    return "Key" + std::to_string(keyCode);
}

std::string KeyCombo::displayLabel(const KeyNotation& notation) const
{
    std::string label;
    const auto append = [&](bool present, std::string_view name) {
        if (present) {
            label.append(name).append(notation.separator);
        }
    };
    // The separator follows each modifier that is set, including the last, so with "+" as
    // separator control and command on key 0 give the control name, "+", the command name, "+",
    // "A".
    append(hasControl(), notation.control);
    append(hasOption(), notation.option);
    append(hasShift(), notation.shift);
    append(hasCommand(), notation.command);
    return label + keyLabel(keyCode, notation.keyNames);
}

std::string KeyCombo::menuKeyEquivalent() const
{
    // These keys must be caught before the label check: "Space" would fail it as a word, and the
    // tab and return symbols would pass it and be returned in place of the control characters.
    switch (keyCode) {
    case spaceKey:
        return " ";
    case tabKey:
        return "\t";
    case returnKey:
        return "\r";
    default:
        break;
    }
    auto label = keyLabel(keyCode, {});
    if (!isSingleCodePoint(label)) {
        return {};
    }
    return lowercasedAscii(std::move(label));
}

json::Json KeyCombo::toJson() const
{
    json::Json object = json::Json::object();
    object["keyCode"] = keyCode;
    object["carbonModifiers"] = carbonModifiers;
    return object;
}

std::optional<KeyCombo> KeyCombo::fromJson(const json::Json& value)
{
    const auto* keyCodeMember = json::member(value, "keyCode");
    const auto* modifiersMember = json::member(value, "carbonModifiers");
    if (!keyCodeMember || !modifiersMember) {
        return std::nullopt;
    }
    const auto decodedKeyCode = json::readUInt32(*keyCodeMember);
    const auto decodedModifiers = json::readUInt32(*modifiersMember);
    // This tests whether the values are present, not whether they are nonzero: key code 0 is the A
    // key and modifiers 0 means none held.
    if (!decodedKeyCode || !decodedModifiers) {
        return std::nullopt;
    }
    return KeyCombo{*decodedKeyCode, *decodedModifiers};
}

} // namespace corvella
