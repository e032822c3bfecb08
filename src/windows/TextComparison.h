#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Comparisons of user-visible text (UTF-8) that follow Unicode rules rather
// than bytes: names typed on one system and stored on another may differ in
// normalisation or letter case while meaning the same thing.

namespace corvella::text {

// True when the two texts are canonically equivalent (equal after NFC
// normalisation), so a precomposed "é" equals "e" followed by a combining acute.
bool canonicallyEqual(std::string_view a, std::string_view b);

// A hash that agrees with canonicallyEqual.
std::size_t canonicalHash(std::string_view textValue);

// True when `haystack` contains `needle` without regard to letter case, with
// Unicode case folding. An empty needle is contained nowhere.
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// The text without white space and line breaks at either end.
std::string trimmed(std::string_view textValue);

} // namespace corvella::text
