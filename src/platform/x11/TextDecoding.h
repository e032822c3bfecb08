#pragma once

#include <string>
#include <string_view>

// Turning other programs' window texts into valid UTF-8.

namespace corvella::x11 {

// ISO 8859-1 text (the STRING type of ICCCM properties) in UTF-8.
std::string utf8FromLatin1(std::string_view text);

// The text with every byte sequence that is not valid UTF-8 (overlong forms,
// surrogates and code points past U+10FFFF included) replaced by U+FFFD.
std::string repairedUtf8(std::string_view text);

} // namespace corvella::x11
