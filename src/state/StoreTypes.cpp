/*
 * Converts the icon style and the popover mode to raw text and back, with one table per enum
 * serving both directions and the list of all values.
 */
#include "state/StoreTypes.h"

#include "core/RawValueTable.h"

namespace corvella {

namespace {

// This text is what gets persisted, so changing an entry would leave values saved earlier without
// a match.
constexpr RawValueTable<MenuBarIconStyle, 3> menuBarIconStyles({{
    {MenuBarIconStyle::liveGrid, "liveGrid"},
    {MenuBarIconStyle::statusDot, "statusDot"},
    {MenuBarIconStyle::minimal, "minimal"},
}});

constexpr RawValueTable<PopoverViewMode, 2> popoverViewModes({{
    {PopoverViewMode::compact, "compact"},
    {PopoverViewMode::bento, "bento"},
}});

} // namespace

std::string_view rawValue(MenuBarIconStyle style) { return menuBarIconStyles.rawValue(style); }
std::string_view rawValue(PopoverViewMode mode) { return popoverViewModes.rawValue(mode); }

std::optional<MenuBarIconStyle> menuBarIconStyleFromRawValue(std::string_view raw)
{
    return menuBarIconStyles.fromRawValue(raw);
}

std::optional<PopoverViewMode> popoverViewModeFromRawValue(std::string_view raw)
{
    return popoverViewModes.fromRawValue(raw);
}

std::span<const MenuBarIconStyle> allMenuBarIconStyles() { return menuBarIconStyles.allCases(); }
std::span<const PopoverViewMode> allPopoverViewModes() { return popoverViewModes.allCases(); }

} // namespace corvella
