// Decoding what other programs publish, without an X server.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/x11/EdidIdentity.h"
#include "platform/x11/TextDecoding.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/XSettings.h"

namespace corvella::x11 {
namespace {

// utf8FromLatin1 takes each byte as the code point of the same value, so 0xE9 becomes the two
// bytes C3 A9. repairedUtf8 passes well-formed input through unchanged.
TEST(TextDecoding, TurnsLatin1AndBrokenUtf8IntoValidUtf8)
{
    EXPECT_EQ(utf8FromLatin1("caf\xE9"), "caf\xC3\xA9");
    // The literal is split because a \x escape swallows every hex digit after it, and the "be" of
    // "ber" would be read as part of \xBC.
    EXPECT_EQ(repairedUtf8("\xC3\xBC" "ber"), "\xC3\xBC" "ber");
    struct Case {
        const char* broken;
        const char* repaired;
    };
    // EF BF BD is U+FFFD. These rows expect one for each rejected byte, not one for each bad
    // sequence: the three-byte surrogate gives three and the four-byte value past the range gives
    // four.
    const Case cases[] = {
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},                   // not a lead byte
        {"\xC3", "\xEF\xBF\xBD"},                              // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(repairedUtf8(c.broken), c.repaired);
    }
}

// Builds a 128-byte EDID base block holding just the fields that identify a monitor. The checksum
// at byte 127 stays 0 and the bytes do not add up to a multiple of 256, so the tests count on the
// readers accepting such a block.
std::string edid(std::uint8_t serialByte)
{
    std::string block(128, '\0');
    const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(block.data(), header, sizeof header);
    block[8] = 0x10;   // manufacturer
    block[9] = static_cast<char>(0xAC);
    block[10] = 0x40;  // product
    // Lowest byte of the little-endian serial number in bytes 12 to 15. It is the sole difference
    // between edid(1) and edid(2).
    block[12] = static_cast<char>(serialByte);
    return block;
}

TEST(EdidIdentity, GivesAStableUpperCaseUuidPerMonitorAndNoneWithoutAnEdid)
{
    // The assertion below has to come before the result is dereferenced, since a missing value
    // would otherwise be read.
    const auto first = uuidFromEdid(edid(1));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 36u);
    // The usual 8-4-4-4-12 grouping puts the dashes at these places: 8, then 8+1+4 = 13, 18 and
    // 23.
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) {
        EXPECT_EQ((*first)[dash], '-');
    }
    EXPECT_EQ(first->find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(uuidFromEdid(edid(1)), first);
    EXPECT_NE(uuidFromEdid(edid(2)), first);
    // One block is cut below 128 bytes, the other has the full length but lacks the fixed
    // eight-byte header. Both must be refused.
    EXPECT_FALSE(uuidFromEdid(edid(1).substr(0, 100)).has_value());
    EXPECT_FALSE(uuidFromEdid(std::string(128, '\0')).has_value());
}

// `edid` with a display descriptor tagged `tag` holding `text` in the
// descriptor slot `slot` (0 to 3).
std::string withDescriptor(std::string block, int slot, unsigned char tag, std::string_view text)
{
    // The four 18-byte descriptors start at byte 54. Slot 1 begins at 72 with its tag at 75 and
    // text from 77; slot 3 begins at 108 and its 13 text bytes run from 113 to 125.
    const std::size_t offset = 54 + 18 * static_cast<std::size_t>(slot);
    block[offset + 3] = static_cast<char>(tag);
    // As many bytes are overwritten as are put in, so the block keeps its length while the text
    // ends inside it.
    block.replace(offset + 5, text.size(), text);
    return block;
}

TEST(EdidIdentity, TheProductNameIsTheNameDescriptorsTextWithoutItsPadding)
{
    constexpr unsigned char nameTag = 0xFC;
    constexpr unsigned char serialTag = 0xFF;
    // The serial number row puts another text descriptor first, so the tag has to be checked, not
    // just the position. In the row cut at 100 bytes the name at 77 to 81 is still present, yet a
    // block that is not complete yields nothing.
    const struct {
        const char* name;
        std::string edid;
        std::optional<std::string> productName;
    } cases[] = {
        {"padded as EDID pads it", withDescriptor(edid(1), 1, nameTag, "DELL U2720Q\n  "), "DELL U2720Q"},
        {"filling the descriptor", withDescriptor(edid(1), 3, nameTag, "LG ULTRAFINE1"), "LG ULTRAFINE1"},
        {"with trailing spaces only", withDescriptor(edid(1), 0, nameTag, " Studio  "), "Studio"},
        {"beside a serial number", withDescriptor(withDescriptor(edid(1), 0, serialTag, "ABC123\n"), 2, nameTag,
                                                  "VG27A\n"),
         "VG27A"},
        {"control bytes dropped", withDescriptor(edid(1), 1, nameTag, "Wide\x01Screen\n"), "WideScreen"},
        {"blank", withDescriptor(edid(1), 1, nameTag, "\n           "), std::nullopt},
        {"no name descriptor", withDescriptor(edid(1), 0, serialTag, "ABC123\n"), std::nullopt},
        {"no EDID", std::string(), std::nullopt},
        {"cut short", withDescriptor(edid(1), 1, nameTag, "DELL\n").substr(0, 100), std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(productNameFromEdid(row.edid), row.productName) << row.name;
    }
}

TEST(DisplayNumbers, AMonitorWithoutOutputGetsAStableNonZeroNumberFromItsName)
{
    EXPECT_EQ(displayNumberFromName("right"), displayNumberFromName("right"));
    EXPECT_NE(displayNumberFromName("right"), displayNumberFromName("left"));
    // Even an empty name must not come out as 0.
    EXPECT_NE(displayNumberFromName(""), 0u);
}

// Settings data as an XSETTINGS manager on a little-endian machine writes it.
std::string settings()
{
    // The lengths are passed explicitly because the data is full of zero bytes, which would end a
    // plain C string. The header is the byte order (0 for little-endian) with padding, the serial
    // 7 and the count 3.
    std::string data("\0\0\0\0" "\x07\0\0\0" "\x03\0\0\0", 12);
    // A string setting, then a colour, then the integer.
    data += std::string("\x01\0\x0C\0" "Net/ThemeNam" "\0\0\0\0" "\x05\0\0\0" "Adwai\0\0\0", 32);
    // Type 2, then the name length 10. The name is padded to 12 bytes, so the setting takes 4 + 12
    // + 4 + 8 = 28 bytes, the last eight being four 16-bit channels. A reader that forgets the
    // padding loses its place here.
    data += std::string("\x02\0\x0A\0" "Gtk/Colour\0\0" "\0\0\0\0" "\1\0\2\0\3\0\4\0", 28);
    // A 20-byte name is already a multiple of four and gets no padding. The value is 0.
    data += std::string("\x00\0\x14\0" "Gtk/EnableAnimations" "\0\0\0\0" "\0\0\0\0", 32);
    return data;
}

TEST(XSettings, FindsAnIntegerPastSettingsOfOtherTypes)
{
    // A stored 0 has to stay distinct from a missing setting, which is an empty optional.
    EXPECT_EQ(xsettingsInteger(settings(), "Gtk/EnableAnimations"), 0);
    EXPECT_FALSE(xsettingsInteger(settings(), "Net/ThemeNam").has_value());
    EXPECT_FALSE(xsettingsInteger(settings(), "Gtk/Missing").has_value());
    // The first setting ends at byte 44 and the colour at 72, so a cut at 60 falls inside the
    // colour and the search must stop before it reaches the integer.
    EXPECT_FALSE(xsettingsInteger(settings().substr(0, 60), "Gtk/EnableAnimations").has_value());
    EXPECT_FALSE(xsettingsInteger("", "Gtk/EnableAnimations").has_value());
}

} // namespace
} // namespace corvella::x11
