#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The rules every stored JSON value of the program follows. nlohmann converts
// between number kinds (and from booleans) silently and writes NaN and infinity
// as null; these helpers refuse both, so that a damaged value fails to decode
// instead of turning into a plausible wrong one.

namespace corvella::json {

// Objects keep their keys in insertion order, so encoders write keys in the
// order they add them.
using Json = nlohmann::ordered_json;

// The member `key` of an object, or nullptr when `object` is no object or has
// no such member.
const Json* member(const Json& object, std::string_view key);

// A JSON number (integer or floating point, never a boolean) as a double.
std::optional<double> readDouble(const Json& value);

// A JSON integer value in [0, 2^32 - 1]. Fractions (even 22.0), booleans,
// negative and out-of-range numbers give none.
std::optional<std::uint32_t> readUInt32(const Json& value);

// A JSON string.
std::optional<std::string> readString(const Json& value);

// True when every number in the value is finite.
bool hasOnlyFiniteNumbers(const Json& value);

// The compact text of `value`, or none when it holds a non-finite number, which
// nlohmann would otherwise write as null. Invalid UTF-8 in texts is replaced.
std::optional<std::string> encode(const Json& value);

// The parsed text, or none when it is not valid JSON. Takes time linear in the
// text's length, however many keys an object has; a key given twice keeps its
// first place and its last value.
std::optional<Json> parse(std::string_view text);

// Adds a member to an object that has no member of that name yet (its keys
// come from a map, say), in constant time: Json's own insertion first looks
// for an equal key among all members, which makes building an object of n
// keys cost n² steps.
void appendNewMember(Json& object, std::string key, Json value);

} // namespace corvella::json
