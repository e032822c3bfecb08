#include "app/VersionComparison.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvella {

namespace {

// An optional sign, then one or more ASCII digits and nothing else; anything
// else, or a value outside the 64-bit range, reads as 0.
std::int64_t pieceValue(std::string_view piece)
{
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') {
            return 0;
        }
    }
    std::int64_t value = 0;
    const char* const end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}

// Many projects tag their versions "v1.4.34"; read as written, the first
// piece would be 0 and such a feed would never offer an update.
std::string_view withoutVersionPrefix(std::string_view version)
{
    const bool prefixed = version.size() >= 2 && (version[0] == 'v' || version[0] == 'V') && version[1] >= '0'
                          && version[1] <= '9';
    return prefixed ? version.substr(1) : version;
}

std::vector<std::int64_t> pieceValues(std::string_view version)
{
    version = withoutVersionPrefix(version);
    std::vector<std::int64_t> values;
    while (!version.empty()) {
        const std::size_t dot = version.find('.');
        const std::string_view piece = version.substr(0, dot);
        if (!piece.empty()) {
            values.push_back(pieceValue(piece));
        }
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    }
    return values;
}

std::int64_t valueAt(const std::vector<std::int64_t>& values, std::size_t index)
{
    return index < values.size() ? values[index] : 0;
}

} // namespace

bool isVersion(std::string_view candidate, std::string_view newerThan)
{
    const auto candidateValues = pieceValues(candidate);
    const auto baseValues = pieceValues(newerThan);
    const std::size_t length = std::max(candidateValues.size(), baseValues.size());
    for (std::size_t index = 0; index < length; ++index) {
        const std::int64_t left = valueAt(candidateValues, index);
        const std::int64_t right = valueAt(baseValues, index);
        if (left != right) {
            return left > right;
        }
    }
    return false;
}

} // namespace corvella
