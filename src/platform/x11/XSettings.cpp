/*
 * Walks the binary settings data from the start, one setting at a time, until the named integer
 * turns up. Settings vary in length and carry no index, so each one has to be measured to find
 * where the next begins. A small reader keeps the position and the byte order, and refuses any
 * step past the end, which ends the search with none.
 */
#include "platform/x11/XSettings.h"

namespace corvella::x11 {

namespace {

enum class SettingType : std::uint8_t { integer = 0, string = 1, color = 2 };

constexpr std::size_t headerLength = 12;
constexpr std::size_t colorLength = 8;

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t padded(std::size_t length) { return (length + 3) / 4 * 4; }

// The offset never passes the end of the data, so the subtraction in the bounds checks cannot
// wrap. A refused step leaves the offset where it was.
class Reader {
public:
    Reader(std::string_view data, bool mostSignificantFirst) : data_(data), bigEndian_(mostSignificantFirst) {}

    bool skip(std::size_t count)
    {
        if (data_.size() - offset_ < count) {
            return false;
        }
        offset_ += count;
        return true;
    }

    std::optional<std::uint32_t> card(std::size_t width)
    {
        if (data_.size() - offset_ < width) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // The most significant byte is taken first in either order: bytes 01 02 give 258 when
            // big-endian and 513 when little-endian.
            const auto byte = static_cast<unsigned char>(data_[offset_ + (bigEndian_ ? i : width - 1 - i)]);
            value = (value << 8) | byte;
        }
        offset_ += width;
        return value;
    }

    std::optional<std::string_view> text(std::size_t length)
    {
        if (data_.size() - offset_ < length) {
            return std::nullopt;
        }
        const std::string_view result = data_.substr(offset_, length);
        offset_ += length;
        return result;
    }

private:
    std::string_view data_;
    bool bigEndian_;
    std::size_t offset_ = 0;
};

} // namespace

std::optional<std::int32_t> xsettingsInteger(std::string_view data, std::string_view name)
{
    if (data.size() < headerLength) {
        return std::nullopt;
    }
    Reader reader(data, data[0] != 0);
    // The length check above covers the whole header, so this result needs no test.
    reader.skip(8);  // byte order, padding, serial
    const auto count = reader.card(4);
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        const auto type = reader.card(1);
        const auto nameLength = type && reader.skip(1) ? reader.card(2) : std::nullopt;
        const auto settingName = nameLength ? reader.text(*nameLength) : std::nullopt;
        // The name is padded to 4 bytes, so a name of 5 is followed by 3 more; the 4 bytes after
        // that are the setting's own serial.
        if (!settingName || !reader.skip(padded(*nameLength) - *nameLength) || !reader.skip(4)) {
            return std::nullopt;
        }
        const auto kind = static_cast<SettingType>(*type);
        if (kind == SettingType::integer) {
            const auto value = reader.card(4);
            if (!value) {
                return std::nullopt;
            }
            // Names are compared for integers only; a string or colour of the same name is stepped
            // over like any other setting.
            if (*settingName == name) {
                return static_cast<std::int32_t>(*value);
            }
        } else if (kind == SettingType::string) {
            const auto length = reader.card(4);
            if (!length || !reader.skip(padded(*length))) {
                return std::nullopt;
            }
        } else if (kind == SettingType::color) {
            if (!reader.skip(colorLength)) {
                return std::nullopt;
            }
        } else {
            // The length of an unknown type is unknown too, so the next setting cannot be found.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace corvella::x11
