#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

class QPainter;
class QPaintDevice;

namespace corvella {

// The icons the views name after system symbols ("terminal.fill", "globe",
// ...), drawn with glyphs of the Material Icons font.
namespace SystemSymbols {

inline constexpr const char* fontFamily = "Material Icons";

struct Entry {
    std::string_view symbolName;   // the name the views use
    std::string_view materialName; // the glyph's name in the icon font
    char32_t codepoint;            // the glyph's code point in the icon font
};

// Every symbol name the views use, sorted by name.
std::span<const Entry> table();

// The glyph for a symbol name; none for a name the table does not list.
std::optional<QString> glyph(std::string_view symbolName);

// The icon font drawn at `points` (device-independent pixels) on a device of
// the given logical resolution. The views' weights have no counterpart: the
// icon font has one weight.
QFont font(double points, double logicalDpi);
QFont font(double points, const QPaintDevice& device);

// The symbol centred in `box` at `points`, in `color`. Draws nothing for a
// name the table does not list.
void draw(QPainter& painter, std::string_view symbolName, const QRectF& box, double points, const QColor& color);

} // namespace SystemSymbols

} // namespace corvella
