#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvella {

// The text a dragged tile carries: its window id in decimal digits.
namespace SlotDragPayload {

QString text(std::uint32_t windowID);

// The window id in a dropped text: an optional "+" then ASCII digits only,
// at most 4294967295; none for anything else (white space included).
std::optional<std::uint32_t> parse(const QString& text);

} // namespace SlotDragPayload

} // namespace corvella
