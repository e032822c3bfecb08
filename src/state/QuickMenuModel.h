#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvella {

// One entry of the quick menu: a separator, or an item with a title. An item
// with a submenu opens it; any other item runs its action when chosen (after
// the menu has closed). A hidden item is left out of the menu altogether.
struct QuickMenuItem {
    enum class Kind { item, separator };

    Kind kind = Kind::item;
    std::string title;            // plain text, never markup
    std::function<void()> action; // none: the item does nothing when chosen
    // The key combination shown beside the title, in the platform's key
    // notation: a hot key with exactly the modifiers it is grabbed with, or a
    // fixed application shortcut. Shown only; the menu does not handle it.
    std::optional<std::string> keyEquivalent;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::vector<QuickMenuItem> submenu;

    static QuickMenuItem separator() { return QuickMenuItem{.kind = Kind::separator}; }
};

// The quick menu, top to bottom. Built afresh for every showing.
using QuickMenuModel = std::vector<QuickMenuItem>;

} // namespace corvella
