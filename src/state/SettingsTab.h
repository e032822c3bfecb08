#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace corvella {

// The panes of the settings window, in sidebar order.
enum class SettingsTab { layouts, displays, terminals, shortcuts, general };

std::string_view rawValue(SettingsTab tab);
// Exact, case-sensitive raw values only.
std::optional<SettingsTab> settingsTabFromRawValue(std::string_view raw);
std::span<const SettingsTab> allSettingsTabs();

// The sidebar row of a tab: its title ("Apps" for `terminals`) and the
// system symbol drawn before it.
std::string_view sidebarTitle(SettingsTab tab);
std::string_view sidebarSymbol(SettingsTab tab);

} // namespace corvella
