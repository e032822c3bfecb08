/*
 * Produces valid UTF-8 whatever bytes come in, by two routes. Latin-1 maps each byte to one code
 * point and cannot fail. Supposed UTF-8 is walked from the front, copying valid sequences
 * unchanged and replacing bytes that start none.
 */
#include "platform/x11/TextDecoding.h"

#include <cstdint>

namespace corvella::x11 {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Writes two bytes at most, enough for the single-byte values passed in: 0xE9 becomes 0xC3 0xA9.
void appendCodePoint(std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t validSequenceLength(std::string_view text)
{
    // The text must not be empty, which the loop in repairedUtf8 ensures.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        // Continuation bytes end here, as do 0xC0 and 0xC1, which only begin overlong forms, and
        // leads from 0xF5 up.
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

} // namespace

std::string utf8FromLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char byte : text) {
        // Where char is signed, 0xE9 would otherwise widen to a huge code point.
        appendCodePoint(out, static_cast<unsigned char>(byte));
    }
    return out;
}

std::string repairedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = validSequenceLength(text);
        if (length == 0) {
            out.append(replacementCharacter);
            // Dropping one byte keeps what follows: E2 82 41 gives two replacement characters and
            // then "A".
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

} // namespace corvella::x11
