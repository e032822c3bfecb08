#include "state/SettingsTab.h"

#include "core/RawValueTable.h"

namespace corvella {

namespace {

constexpr RawValueTable<SettingsTab, 5> settingsTabs({{
    {SettingsTab::layouts, "layouts"},
    {SettingsTab::displays, "displays"},
    {SettingsTab::terminals, "terminals"},
    {SettingsTab::shortcuts, "shortcuts"},
    {SettingsTab::general, "general"},
}});

} // namespace

std::string_view rawValue(SettingsTab tab) { return settingsTabs.rawValue(tab); }
std::optional<SettingsTab> settingsTabFromRawValue(std::string_view raw) { return settingsTabs.fromRawValue(raw); }
std::span<const SettingsTab> allSettingsTabs() { return settingsTabs.allCases(); }

} // namespace corvella
