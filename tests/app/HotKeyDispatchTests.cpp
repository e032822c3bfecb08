/*
 * Presses the controller's hot keys on the simulated desktop and checks the settings, the store
 * and the toast that follow. Each test stores its settings first, then launches and settles, so
 * that the launch's own pass and toasts are out of the way. A press finds the key by its action's
 * id and runs the queued work before returning, which lets the checks follow directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::IsEmpty;

// Two overlapping windows of one terminal. SetUp stops short of launching, because tests still
// have settings to store that the launch must see.
class HotKeyDispatchTest : public ControllerTest {
protected:
    void SetUp() override
    {
        markOnboarded();
        pid = addTerminal();
        addWindow(pid, {100, 100, 800, 600});
        addWindow(pid, {400, 300, 800, 600});
    }

    void launchAndSettle()
    {
        launch();
        settleLaunch();
        // onlyToast() accepts exactly one toast, so those left from the launch must go.
        overlay.toasts.clear();
    }

    void press(HotKeyAction action)
    {
        // A failed ASSERT here leaves only this helper; the test goes on and its own checks then
        // fail too.
        ASSERT_TRUE(desktop->pressHotKeyId(id(action)));
        finishWork();
    }

    // The one toast shown, else a placeholder that matches no expectation.
    SpatialHUDMessage onlyToast() const
    {
        // The size check also keeps toasts[0] from being read on an empty list.
        return overlay.toasts.size() == 1 ? overlay.toasts[0].message : SpatialHUDMessage{"(not exactly one toast)"};
    }

    std::int32_t pid = 0;
};

TEST_F(HotKeyDispatchTest, TileRunsAManualPassWithFeedback)
{
    launchAndSettle();

    press(HotKeyAction::tile);

    // A toast carries either a preset or a symbol name for its picture: layout toasts fill the
    // third field, the mode toasts further down the fourth.
    EXPECT_EQ(onlyToast(), (SpatialHUDMessage{"Tiled 2 panes", "Adaptive Grid · 8pt · Studio Display",
                                              LayoutPreset::adaptiveGrid, std::nullopt, HUDAccentKind::brand}));
    EXPECT_EQ(overlay.flashes.size(), 1u);
    EXPECT_EQ(store.undoCount(), 2);
}

// The preset as its stored text, and the preset and toast title expected after one press.
struct CycleRow {
    std::string name;
    std::string storedPreset;
    LayoutPreset expected;
    std::string title;
};

void PrintTo(const CycleRow& row, std::ostream* out) { *out << row.name; }

class CycleLayout : public HotKeyDispatchTest, public ::testing::WithParamInterface<CycleRow> {};

TEST_P(CycleLayout, SelectsTheNextPresetAndAnnouncesIt)
{
    const CycleRow& row = GetParam();
    defaults.set("LayoutPreset", row.storedPreset);
    launchAndSettle();

    press(HotKeyAction::cycleLayout);

    EXPECT_EQ(defaults.text("LayoutPreset"), std::string(rawValue(row.expected)));
    EXPECT_EQ(store.layoutPreset(), row.expected);
    EXPECT_EQ(onlyToast(), (SpatialHUDMessage{row.title, "Layout switched · 8pt gap", row.expected, std::nullopt,
                                              HUDAccentKind::brand}));
}

// The second row covers the wrap: mainAndStack is the last preset, so the next one is adaptiveGrid
// again.
INSTANTIATE_TEST_SUITE_P(
    Controller, CycleLayout,
    ::testing::Values(CycleRow{"FromAdaptive", "adaptiveGrid", LayoutPreset::grid3x2, "Grid (3×2)"},
                      CycleRow{"FromMainAndStackWraps", "mainAndStack", LayoutPreset::adaptiveGrid, "Adaptive Grid"}),
    CaseName{});

TEST_F(HotKeyDispatchTest, CyclingChangesTheActiveDisplaysProfileAndShowsItsGap)
{
    // The profile has to be filed under the key of the fixture's display; under another key the
    // press would change the global preset.
    const std::string key = "37D8832A-2D66-02CA-B9F7-8F30A301B230";
    const std::string profile = R"({"preset": "grid2x2", "gap": 12.5, "mainRatio": 0.55})";
    defaults.set("DisplayProfilesData", SettingsData{R"({"profiles": {")" + key + R"(": )" + profile + "}}"});
    launchAndSettle();

    press(HotKeyAction::cycleLayout);

    EXPECT_EQ(defaults.text("LayoutPreset"), "adaptiveGrid") << "the global settings stay";
    EXPECT_EQ(store.layoutPreset(), LayoutPreset::mainAndStack);
    // The gap of 12.5 prints as 12, so a half is not rounded up here.
    EXPECT_EQ(onlyToast().subtitle, "Layout switched · 12pt gap");
    const auto saved = defaults.data("DisplayProfilesData");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->bytes.find("mainAndStack"), std::string::npos);
}

TEST_F(HotKeyDispatchTest, AGapThatIsNotANumberPrintsAsZero)
{
    // NaN compares false with every bound, so a range check alone lets it through and the label
    // needs its own answer, 0.
    defaults.set("GapSize", std::numeric_limits<double>::quiet_NaN());
    defaults.set("AutomaticTiling", false);
    launchAndSettle();

    press(HotKeyAction::cycleLayout);

    EXPECT_EQ(onlyToast().subtitle, "Layout switched · 0pt gap");
}

TEST_F(HotKeyDispatchTest, ToggleAutoSwitchesTheModeBothWays)
{
    launchAndSettle();

    press(HotKeyAction::toggleAuto);
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), false);
    EXPECT_EQ(onlyToast(), (SpatialHUDMessage{"Manual Mode", "Press Ctrl+Alt+6 to tile on demand", std::nullopt,
                                              "pause.fill", HUDAccentKind::amber}));
    EXPECT_EQ(finishWork(), 0u) << "turning it off runs no pass";

    overlay.toasts.clear();
    // Added while the mode is manual. The slot count of 3 below therefore proves that turning the
    // mode on ran a pass.
    addWindow(pid, {700, 500, 800, 600});
    press(HotKeyAction::toggleAuto);
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), true);
    EXPECT_EQ(onlyToast(), (SpatialHUDMessage{"Auto-Retile Active", "Tracking terminal windows live", std::nullopt,
                                              "bolt.fill", HUDAccentKind::emerald}));
    EXPECT_EQ(store.slots().size(), 3u) << "turning it on runs a forced pass";
}

TEST_F(HotKeyDispatchTest, ManualModeNamesTheFallbackLabelOfAnUnboundTileShortcut)
{
    launchAndSettle();
    // Unbinds the tile shortcut. The toast still has to name a key, and falls back to the default
    // label.
    controller->triggerClearShortcut(HotKeyAction::tile);

    press(HotKeyAction::toggleAuto);

    EXPECT_EQ(onlyToast().subtitle, "Press Ctrl+Alt+6 to tile on demand");
}

TEST_F(HotKeyDispatchTest, WithoutHUDFeedbackTheModeStillChanges)
{
    defaults.set("ShowHUDFeedback", false);
    launchAndSettle();

    press(HotKeyAction::cycleLayout);
    press(HotKeyAction::toggleAuto);
    press(HotKeyAction::tile);

    // Tiling reports through the status message instead. This differs from the answer to a missing
    // window manager, which is shown even with feedback off.
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_EQ(defaults.text("LayoutPreset"), "grid3x2");
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), false);
    EXPECT_EQ(store.statusMessage(), "Tiled 2 windows");
}

TEST_F(HotKeyDispatchTest, WithNoScreenNoToastIsShown)
{
    launchAndSettle();
    // Removed after the launch, so the preset still cycles and is stored while the toast has no
    // screen to appear on.
    desktop->setScreens({});

    press(HotKeyAction::cycleLayout);

    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_EQ(defaults.text("LayoutPreset"), "grid3x2");
}

} // namespace
} // namespace corvella::testing
