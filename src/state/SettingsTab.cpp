/*
 * Maps each settings tab to its raw string, its sidebar title and its symbol, and back from raw
 * string to tab. Raw strings and titles live in separate tables and can differ: the terminals tab
 * has the raw value "terminals" but is titled "Apps".
 */
#include "state/SettingsTab.h"

#include <array>

#include "core/RawValueTable.h"
#include "platform/PlatformWords.h"

namespace corvella {

namespace {

constexpr RawValueTable<SettingsTab, 5> settingsTabs({{
    {SettingsTab::layouts, "layouts"},
    {SettingsTab::displays, "displays"},
    {SettingsTab::terminals, "terminals"},
    {SettingsTab::shortcuts, "shortcuts"},
    {SettingsTab::general, "general"},
}});

struct SidebarRow {
    std::string_view title;
    std::string_view symbol;
};

// Indexed by the tab's position in sidebar order.
constexpr std::array<SidebarRow, 5> sidebarRows{{
    {"Layouts", "square.grid.3x2"},
    {"Displays", "display.2"},
    {"Apps", "macwindow.on.rectangle"},
    {"Shortcuts", {}},  // a key of the platform's keyboard: see sidebarSymbol
    {"General", "gearshape"},
}};

// The enumerator's number is the index and is not range-checked, so the enumerators must run from
// 0 in the order of sidebarRows.
const SidebarRow& sidebarRow(SettingsTab tab) { return sidebarRows[static_cast<std::size_t>(tab)]; }

} // namespace

std::string_view rawValue(SettingsTab tab) { return settingsTabs.rawValue(tab); }
std::optional<SettingsTab> settingsTabFromRawValue(std::string_view raw) { return settingsTabs.fromRawValue(raw); }
std::span<const SettingsTab> allSettingsTabs() { return settingsTabs.allCases(); }

std::string_view sidebarTitle(SettingsTab tab) { return sidebarRow(tab).title; }
std::string_view sidebarSymbol(SettingsTab tab)
{
    // The shortcuts row holds an empty symbol, so this tab has to be answered before the table is
    // consulted.
    return tab == SettingsTab::shortcuts ? platformWords().shortcutsTabSymbol : sidebarRow(tab).symbol;
}

} // namespace corvella
