/*
 * Copies the text and shifts only the bytes A to Z, so "XTerm" gives "xterm" and UTF-8 sequences
 * pass through unchanged.
 */
#include "platform/x11/AsciiCase.h"

#include <algorithm>

namespace corvella::x11 {

std::string lowerAscii(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    });
    return lowered;
}

} // namespace corvella::x11
