#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

// A key shown beside a quick-menu item. key is one character as
// KeyCombo::menuKeyEquivalent gives it (lower-case letters, digits,
// punctuation, " ", "\t", "\r", arrows); the flags are the modifiers shown
// with it: exactly those grabbed for a hot key (command shown as Super), and
// control for the fixed application shortcuts.
struct QuickMenuKeyEquivalent {
    std::string key;
    bool control = false;
    bool option = false;
    bool shift = false;
    bool command = false;

    friend bool operator==(const QuickMenuKeyEquivalent&, const QuickMenuKeyEquivalent&) = default;
};

// One entry of the quick menu: a separator, or an item with a title. An item
// with a submenu opens it; any other item runs its action when chosen (after
// the menu has closed). A hidden item is left out of the menu altogether.
struct QuickMenuItem {
    enum class Kind { item, separator };

    Kind kind = Kind::item;
    std::string title;            // plain text, never markup
    std::function<void()> action; // none: the item does nothing when chosen
    std::optional<QuickMenuKeyEquivalent> keyEquivalent;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::vector<QuickMenuItem> submenu;

    static QuickMenuItem separator() { return QuickMenuItem{.kind = Kind::separator}; }
};

// The quick menu, top to bottom. Built afresh for every showing.
using QuickMenuModel = std::vector<QuickMenuItem>;

} // namespace corvella
