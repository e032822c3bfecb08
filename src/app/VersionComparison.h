#pragma once

#include <string_view>

namespace corvella {

// Whether `candidate` is a newer version than `newerThan`, compared piece by
// piece as dotted decimal numbers: empty pieces are dropped, a missing piece
// reads as 0, and so does any piece that is not a signed 64-bit decimal
// (letters, spaces, "1-beta", an overflowing value). One leading "v" or "V"
// before a digit is no part of the number: "v1.4" compares as "1.4".
bool isVersion(std::string_view candidate, std::string_view newerThan);

} // namespace corvella
