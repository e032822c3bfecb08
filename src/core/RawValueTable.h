#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace corvella {

// The text raw values of an enumeration, in its listing order: one table
// gives the raw value of each case, the case of an exact raw value, and the
// list of all cases.
template <typename Enum, std::size_t count>
class RawValueTable {
public:
    constexpr explicit RawValueTable(std::array<std::pair<Enum, std::string_view>, count> entries)
        : entries_(entries)
    {
        for (std::size_t index = 0; index < count; ++index) {
            cases_[index] = entries_[index].first;
        }
    }

    constexpr std::string_view rawValue(Enum value) const
    {
        for (const auto& [entry, raw] : entries_) {
            if (entry == value) {
                return raw;
            }
        }
        return {};
    }

    // Exact, case-sensitive match only.
    constexpr std::optional<Enum> fromRawValue(std::string_view raw) const
    {
        for (const auto& [entry, text] : entries_) {
            if (text == raw) {
                return entry;
            }
        }
        return std::nullopt;
    }

    constexpr std::span<const Enum> allCases() const { return cases_; }

private:
    std::array<std::pair<Enum, std::string_view>, count> entries_;
    std::array<Enum, count> cases_{};
};

} // namespace corvella
