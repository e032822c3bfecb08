#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/SettingsTab.h"

namespace corvella {
namespace {

TEST(SettingsTabTest, OnlyTheExactRawValuesNameATab)
{
    // Matching is exact, so a change of case or a trailing space gives no tab. "Apps" fails as
    // well, because it is a title: the raw value of that tab is "terminals".
    const struct {
        std::string_view raw;
        std::optional<SettingsTab> tab;
    } cases[] = {
        {"layouts", SettingsTab::layouts},
        {"displays", SettingsTab::displays},
        {"terminals", SettingsTab::terminals},
        {"shortcuts", SettingsTab::shortcuts},
        {"general", SettingsTab::general},
        {"Apps", std::nullopt},
        {"Terminals", std::nullopt},
        {"GENERAL", std::nullopt},
        {"", std::nullopt},
        {"layouts ", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.raw));
        EXPECT_EQ(settingsTabFromRawValue(testCase.raw), testCase.tab);
    }
}

TEST(SettingsTabTest, SidebarRowsShowTheTerminalsTabAsApps)
{
    std::vector<std::string_view> titles;
    std::vector<std::string_view> symbols;
    for (SettingsTab tab : allSettingsTabs()) {
        titles.push_back(sidebarTitle(tab));
        symbols.push_back(sidebarSymbol(tab));
    }
    EXPECT_EQ(titles, (std::vector<std::string_view>{"Layouts", "Displays", "Apps", "Shortcuts", "General"}));
    EXPECT_EQ(symbols,
              (std::vector<std::string_view>{"square.grid.3x2", "display.2", "macwindow.on.rectangle", "keyboard",
                                             "gearshape"}));
}

} // namespace
} // namespace corvella
