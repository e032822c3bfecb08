/*
 * Turns a window id into decimal text and back, and text() output parses to the same id.
 */
#include "ui/dashboard/SlotDragPayload.h"

#include <limits>

namespace corvella {

QString SlotDragPayload::text(std::uint32_t windowID) { return QString::number(windowID); }

std::optional<std::uint32_t> SlotDragPayload::parse(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (text.size() == start) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (qsizetype index = start; index < text.size(); ++index) {
        const char16_t character = text[index].unicode();
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
        value = value * 10 + std::uint64_t(character - u'0');
        // Checked after each digit, so value is below 2^32 before the next multiplication and the
        // 64-bit sum cannot wrap, however long the text.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return std::uint32_t(value);
}

} // namespace corvella
