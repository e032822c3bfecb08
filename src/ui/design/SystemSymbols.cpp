/*
 * Turns a symbol name into one character of the icon font and draws it. A draw looks the name up
 * in the sorted table, builds a font sized for the painter's device and centres the character in
 * the box. The table is a compile-time constant and nothing is cached, so each draw repeats the
 * search and builds its font anew.
 */
#include "ui/design/SystemSymbols.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

#include "ui/design/DesignFonts.h"

namespace corvella::SystemSymbols {

namespace {

// Material Icons has one style per font file (filled here), so an outlined
// symbol and its ".fill" form can share a glyph.
constexpr std::array<Entry, 48> entries{{
    {"1.square", "looks_one", 0xe400},
    {"1.square.fill", "looks_one", 0xe400},
    {"app.fill", "apps", 0xe5c3},
    {"arrow.clockwise", "refresh", 0xe5d5},
    {"arrow.down.right.and.arrow.up.left", "close_fullscreen", 0xf1cf},
    {"arrow.left.arrow.right", "swap_horiz", 0xe8d4},
    {"arrow.right", "arrow_forward", 0xe5c8},
    {"arrow.trianglehead.2.clockwise", "autorenew", 0xe863},
    {"arrow.trianglehead.2.clockwise.rotate.90", "rotate_right", 0xe41a},
    {"arrow.trianglehead.2.counterclockwise.rotate.90", "rotate_left", 0xe419},
    {"arrow.up.left", "north_west", 0xf1e2},
    {"arrow.up.left.and.arrow.down.right", "open_in_full", 0xf1ce},
    {"arrow.uturn.backward", "undo", 0xe166},
    {"bolt.fill", "bolt", 0xea0b},
    {"checkmark", "check", 0xe5ca},
    {"checkmark.circle.fill", "check_circle", 0xe86c},
    {"checkmark.shield.fill", "verified_user", 0xe8e8},
    {"chevron.down", "expand_more", 0xe5cf},
    {"chevron.left.forwardslash.chevron.right", "code", 0xe86f},
    {"circle", "radio_button_unchecked", 0xe836},
    {"command", "keyboard_command_key", 0xeae7},
    {"display", "monitor", 0xef5b},
    {"display.2", "display_settings", 0xeb97},
    {"exclamationmark.triangle.fill", "warning", 0xe002},
    {"gearshape", "settings", 0xe8b8},
    {"gearshape.fill", "settings", 0xe8b8},
    {"globe", "language", 0xe894},
    {"hand.raised.fill", "back_hand", 0xe764},
    {"keyboard", "keyboard", 0xe312},
    {"laptopcomputer", "laptop", 0xe31e},
    {"lock.fill", "lock", 0xe897},
    {"lock.shield", "security", 0xe32a},
    {"macwindow.on.rectangle", "filter_none", 0xe3e0},
    {"magnifyingglass", "search", 0xe8b6},
    {"pause.fill", "pause", 0xe034},
    {"pin", "push_pin", 0xf10d},
    {"pin.fill", "push_pin", 0xf10d},
    {"plus", "add", 0xe145},
    {"plus.rectangle.on.rectangle", "library_add", 0xe02e},
    {"rectangle.grid.1x2", "view_agenda", 0xe8e9},
    {"ruler", "straighten", 0xe41c},
    {"slider.horizontal.3", "tune", 0xe429},
    {"sparkles", "auto_awesome", 0xe65f},
    {"square.grid.2x2", "grid_view", 0xe9b0},
    {"square.grid.3x2", "view_module", 0xe8f0},
    {"square.grid.3x2.fill", "view_module", 0xe8f0},
    {"terminal.fill", "terminal", 0xeb8e},
    {"trash", "delete_outline", 0xe92e},
}};

const Entry* find(std::string_view symbolName)
{
    // Binary search for the first row not less than the name. It works only while the rows stay in
    // byte order of symbolName: a row out of place can make listed names come back as unknown.
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), symbolName,
                         [](const Entry& entry, std::string_view name) { return entry.symbolName < name; });
    // An unlisted name lands on the next greater row, so the names are compared too: "arrow" stops
    // at "arrow.clockwise" and gives null, while "zoom" stops at the end, which must not be
    // dereferenced.
    return found != entries.end() && found->symbolName == symbolName ? &*found : nullptr;
}

} // namespace

std::span<const Entry> table() { return entries; }

std::optional<QString> glyph(std::string_view symbolName)
{
    const Entry* entry = find(symbolName);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The length is passed along because the array has no terminating zero.
    const char32_t codepoint[1] = {entry->codepoint};
    return QString::fromUcs4(codepoint, 1);
}

QFont font(double points, double logicalDpi)
{
    QFont result(QString::fromLatin1(fontFamily));
    // QFont counts in typographic points while callers give device-independent pixels, so the size
    // is converted for the resolution first.
    result.setPointSizeF(DesignFonts::qtPointSize(points, logicalDpi));
    return result;
}

QFont font(double points, const QPaintDevice& device) { return font(points, double(device.logicalDpiY())); }

void draw(QPainter& painter, std::string_view symbolName, const QRectF& box, double points, const QColor& color)
{
    const std::optional<QString> text = glyph(symbolName);
    // Returning before the save leaves the painter untouched for an unknown name.
    if (!text) {
        return;
    }
    painter.save();
    // Sized for the device behind the painter, so the painter must be active here. The save and
    // restore keep this font and pen out of the caller's later drawing.
    painter.setFont(font(points, *painter.device()));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, *text);
    painter.restore();
}

} // namespace corvella::SystemSymbols
