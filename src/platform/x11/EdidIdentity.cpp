/*
 * Derives a monitor's stable identifier and its readable name from raw EDID bytes. Both entry
 * points first check the block's length and header, then pick texts out of the same descriptor
 * table by tag. The identifier hashes the identity bytes and serial texts twice with different
 * starting values and formats the 128 bits as a UUID. Changing the bytes hashed, their order or a
 * starting value changes the identifiers of known monitors.
 */
#include "platform/x11/EdidIdentity.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvella::x11 {

namespace {

// The explicit length is needed because the header begins with a zero byte, where a plain C string
// would end.
constexpr std::string_view edidHeader{"\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8};
constexpr std::size_t edidBlockLength = 128;
constexpr std::size_t identityStart = 8;  // manufacturer, product, serial, week, year
constexpr std::size_t identityLength = 10;
constexpr std::size_t firstDescriptor = 54;
constexpr std::size_t descriptorLength = 18;
constexpr std::size_t descriptorTextStart = 5;
constexpr unsigned char serialTextTag = 0xFF;
constexpr unsigned char productNameTag = 0xFC;

bool isEdidBlock(std::string_view edid)
{
    // The length test comes first, so the fixed offsets used later stay within the block. Data
    // beyond 128 bytes is accepted but not read.
    return edid.size() >= edidBlockLength && edid.substr(0, edidHeader.size()) == edidHeader;
}

// The texts of the display descriptors with `tag`, in their order, padding
// included.
std::vector<std::string_view> descriptorTexts(std::string_view edid, unsigned char tag)
{
    std::vector<std::string_view> texts;
    // Four descriptors fit, at offsets 54, 72, 90 and 108; the next would start at 126 and run
    // past the block.
    for (std::size_t offset = firstDescriptor; offset + descriptorLength <= edidBlockLength;
         offset += descriptorLength) {
        const std::string_view descriptor = edid.substr(offset, descriptorLength);
        // A display descriptor, not a timing: its pixel clock reads zero.
        if (descriptor[0] == 0 && descriptor[1] == 0 && static_cast<unsigned char>(descriptor[3]) == tag) {
            texts.push_back(descriptor.substr(descriptorTextStart));
        }
    }
    return texts;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash)
{
    for (const char byte : bytes) {
        // Without the cast, a byte from 0x80 up could be sign-extended where char is signed and
        // would flip the upper bits of the hash as well.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// The identity bytes followed by the texts of the serial-number descriptors.
std::string identityBytes(std::string_view edid)
{
    std::string bytes(edid.substr(identityStart, identityLength));
    for (const std::string_view text : descriptorTexts(edid, serialTextTag)) {
        bytes.append(text);
    }
    return bytes;
}

} // namespace

std::optional<std::string> uuidFromEdid(std::string_view edid)
{
    if (!isEdidBlock(edid)) {
        return std::nullopt;
    }
    const std::string identity = identityBytes(edid);
    const std::array<std::uint64_t, 2> halves{fnv1a(identity, 0xCBF29CE484222325ull),
                                              fnv1a(identity, 0x84222325CBF29CE4ull)};
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Writes each half with its most significant byte first: i = 0 shifts by 56, i = 7 by 0,
        // and i = 8 starts the second half at 56 again.
        bytes[i] = static_cast<unsigned char>(halves[i / 8] >> (8 * (7 - i % 8)));
    }
    // A custom-layout UUID (version 8, RFC 9562 variant).
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x80);
    // Keeps the low six bits and sets the top two to binary 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give the usual groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

std::optional<std::string> productNameFromEdid(std::string_view edid)
{
    if (!isEdidBlock(edid)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> texts = descriptorTexts(edid, productNameTag);
    if (texts.empty()) {
        return std::nullopt;
    }
    std::string name;
    // Without a line feed, find returns npos and the whole text is taken.
    for (const char byte : texts.front().substr(0, texts.front().find('\n'))) {
        if (byte >= ' ' && byte <= '~') {
            name.push_back(byte);
        }
    }
    // A name of nothing but spaces, or with no printable character, counts as no name.
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

} // namespace corvella::x11
