/*
 * Calls the controller's layout and display actions directly and checks where each edit is stored
 * and what follows it. An edit goes to the active display's profile if there is one, otherwise to
 * the global keys, and the store must show the same values. Expected results are built by applying
 * the same change to a plain configuration, then comparing it with what is read back from the
 * defaults. The last suite checks the common ending of the actions: an icon redraw, then a quiet
 * pass in automatic mode or a slot refresh in manual mode.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <variant>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::IsEmpty;

// The key under which the Studio Display's profile is stored and looked up. It also serves as that
// display's UUID in the pinning tests.
constexpr const char* studioKey = "37D8832A-2D66-02CA-B9F7-8F30A301B230";

// The registered global configuration: adaptive grid, gap 8, linked, 0.55.
const DisplayLayoutConfig globalDefault{};
// Preset, gap and ratio all differ from the global default, so a write or read that goes to the
// wrong place shows up. The empty margin means linked, which makes the margin in force 6, the same
// as the gap.
const DisplayLayoutConfig studioProfile{LayoutPreset::grid3x2, 6, std::nullopt, 0.6};

// One Terminal window on the Studio Display.
class LayoutActionTest : public ControllerTest {
protected:
    // Everything is stored before launch, so the controller starts with it. Defaults that a test
    // sets itself must likewise come before this call.
    void launchWith(bool automatic, std::optional<DisplayLayoutConfig> profile = std::nullopt)
    {
        markOnboarded();
        defaults.set("AutomaticTiling", automatic);
        if (profile) {
            // The profile is encoded by the same class that storedProfile() decodes with, so the
            // tests do not depend on the layout of the bytes.
            DisplayProfileStore profiles;
            profiles.setProfile(*profile, studioKey);
            defaults.set("DisplayProfilesData", SettingsData{*profiles.encode()});
        }
        window = addWindow(addTerminal());
        launch();
        settleLaunch();
    }

    // Gives nullopt when nothing is stored, when the data cannot be decoded and when this display
    // has no profile of its own. The explicit check matters because resolvedConfig() is handed a
    // fallback, and a missing profile could otherwise pass for one equal to the global default.
    std::optional<DisplayLayoutConfig> storedProfile() const
    {
        const auto data = defaults.data("DisplayProfilesData");
        const auto profiles = data ? DisplayProfileStore::decode(data->bytes) : std::nullopt;
        if (!profiles || !profiles->hasCustomProfile(studioKey)) {
            return std::nullopt;
        }
        return profiles->resolvedConfig(studioKey, globalDefault);
    }

    // What a fresh read of the five global keys gives.
    DisplayLayoutConfig storedGlobal()
    {
        // A new settings object is built for each call, so the result reflects the defaults and
        // not what the controller holds in memory.
        return CorvellaSettings(defaults, *platform.workspace, *platform.screens).globalLayoutConfig();
    }

    std::uint32_t window = 0;
};

// Pairs a controller call with the change it should make to a configuration. The change is a
// function rather than a fixed result because the same row runs on both the global and the profile
// configuration.
struct LayoutRow {
    std::string name;
    std::function<void(CorvellaController&)> action;
    std::function<void(DisplayLayoutConfig&)> change;
};

void PrintTo(const LayoutRow& row, std::ostream* out) { *out << row.name; }

// Unlinking turns the margin in force into a stored one: 8 for the global settings, 6 for the
// profile. Setting a margin also unlinks it, and a negative value is kept as given, whereas a
// ratio of 0.8 is cut to 0.75.
const LayoutRow layoutRows[] = {
    {"Preset", [](CorvellaController& c) { c.triggerSelectPreset(LayoutPreset::mainAndStack); },
     [](DisplayLayoutConfig& config) { config.preset = LayoutPreset::mainAndStack; }},
    {"GapKeepsTheMarginLinked", [](CorvellaController& c) { c.triggerSelectGap(12); },
     [](DisplayLayoutConfig& config) { config.gap = 12; }},
    {"UnlinkingKeepsTheMarginInForce", [](CorvellaController& c) { c.triggerSetOuterMarginLinked(false); },
     [](DisplayLayoutConfig& config) { config.outerMargin = config.gap; }},
    {"NegativeMarginAsGiven", [](CorvellaController& c) { c.triggerSetOuterMargin(-3); },
     [](DisplayLayoutConfig& config) { config.outerMargin = -3; }},
    {"RatioClamped", [](CorvellaController& c) { c.triggerSetMainRatio(0.8); },
     [](DisplayLayoutConfig& config) { config.mainRatio = 0.75; }},
};

// Five rows, each run with and without a profile, give ten tests.
class LayoutWritePath : public LayoutActionTest,
                        public ::testing::WithParamInterface<std::tuple<LayoutRow, bool>> {};

TEST_P(LayoutWritePath, GoesToTheActiveDisplaysProfileWhenItHasOneElseToTheGlobalSettings)
{
    const auto& [row, withProfile] = GetParam();
    // Automatic tiling is off, so no pass runs and the checks concern only what was written.
    launchWith(false, withProfile ? std::optional(studioProfile) : std::nullopt);

    row.action(*controller);

    // Starts from whichever configuration is in force, so fields the action does not touch are
    // checked as well.
    DisplayLayoutConfig expected = withProfile ? studioProfile : globalDefault;
    row.change(expected);
    if (withProfile) {
        EXPECT_EQ(storedProfile(), expected);
        EXPECT_EQ(storedGlobal(), globalDefault);
        // Reading the number would give the registered 8 even if nothing had been written, so the
        // test asks for the stored object instead.
        EXPECT_FALSE(defaults.storedObject("GapSize")) << "the global keys are not written";
    } else {
        EXPECT_EQ(storedGlobal(), expected);
        EXPECT_FALSE(defaults.storedObject("DisplayProfilesData")) << "no profile is created";
    }
    EXPECT_EQ(store.layoutPreset(), expected.preset);
    EXPECT_EQ(store.gapSize(), expected.gap);
    // A linked margin is represented by an empty outerMargin, and the effective margin is then the
    // gap. After the gap row, for example, the store must report linked and a margin of 12.
    EXPECT_EQ(store.outerMarginLinked(), !expected.outerMargin);
    EXPECT_EQ(store.outerMargin(), expected.effectiveOuterMargin());
    EXPECT_EQ(store.mainRatio(), expected.mainRatio);
}

INSTANTIATE_TEST_SUITE_P(Controller, LayoutWritePath, ::testing::Combine(::testing::ValuesIn(layoutRows), ::testing::Bool()),
                         [](const auto& entry) {
                             // Adds the second parameter to the name, as in Preset_Profile and
                             // Preset_Global, because test names within a suite must be unique.
                             return std::get<0>(entry.param).name + (std::get<1>(entry.param) ? "_Profile" : "_Global");
                         });

TEST_F(LayoutActionTest, WithoutScreensTheLayoutActionsChangeTheGlobalSettings)
{
    launchWith(false, studioProfile);
    // The profile is still stored, but with no screen there is no active display to match it, so
    // the edit falls through to the global keys.
    desktop->setScreens({});

    controller->triggerSelectGap(12);

    EXPECT_EQ(storedGlobal().gap, 12);
    EXPECT_EQ(storedProfile(), studioProfile);
}

struct RatioRow {
    std::string name;
    double ratio;
    double stored;
};

class MainRatio : public LayoutActionTest, public ::testing::WithParamInterface<RatioRow> {};

TEST_P(MainRatio, IsClampedToTheRangeItCanBeShownIn)
{
    launchWith(false);

    controller->triggerSetMainRatio(GetParam().ratio);

    EXPECT_EQ(defaults.number("MainRatio"), GetParam().stored);
}

// The range is 0.4 to 0.75 with both ends allowed, so 0.2 becomes 0.4 and 0.8 becomes 0.75. NaN
// ends up at the maximum, which means that changing the order of the comparisons in the clamp can
// break this row alone.
INSTANTIATE_TEST_SUITE_P(Controller, MainRatio,
                         ::testing::Values(RatioRow{"BelowTheMinimum", 0.2, 0.4}, RatioRow{"AtTheMinimum", 0.4, 0.4},
                                           RatioRow{"Inside", 0.62, 0.62}, RatioRow{"AtTheMaximum", 0.75, 0.75},
                                           RatioRow{"AboveTheMaximum", 0.8, 0.75},
                                           RatioRow{"NaN", std::numeric_limits<double>::quiet_NaN(), 0.75}),
                         CaseName{});

TEST_F(LayoutActionTest, AnUnlinkedMarginKeepsItsValueWhenTheGapChanges)
{
    launchWith(false);

    // Unlinking fixes the margin at the gap of that moment, 8, so the later change to 12 must not
    // reach it. The order of these two calls is the point of the test.
    controller->triggerSetOuterMarginLinked(false);
    controller->triggerSelectGap(12);

    EXPECT_EQ(defaults.boolean("OuterMarginLinked"), false);
    EXPECT_EQ(defaults.number("OuterMargin"), 8);
    EXPECT_EQ(defaults.number("GapSize"), 12);
}

TEST_F(LayoutActionTest, LinkingTheGlobalMarginStoresTheGapAsTheMargin)
{
    // A margin of 20 differs from the default gap of 8, so the test can tell an overwritten margin
    // from one left alone.
    defaults.set("OuterMarginLinked", false);
    defaults.set("OuterMargin", 20.0);
    launchWith(false);

    controller->triggerSetOuterMarginLinked(true);

    EXPECT_EQ(defaults.boolean("OuterMarginLinked"), true);
    EXPECT_EQ(defaults.number("OuterMargin"), 8);
    EXPECT_TRUE(store.outerMarginLinked());
}

// The UUID handed to the action and the one expected in the defaults afterwards, where nullopt
// means the key must be absent.
struct PinRow {
    std::string name;
    std::optional<std::string> uuid;
    std::optional<std::string> storedUUID;
};

class PinnedDisplay : public LayoutActionTest, public ::testing::WithParamInterface<PinRow> {};

TEST_P(PinnedDisplay, StoresTheModeTheNameAndOnlyANonEmptyUUID)
{
    // An earlier UUID is already stored, so the rows that expect none prove that the old value is
    // removed and not just left unwritten. A stale one would point the new name at another
    // display.
    defaults.set("DisplayUUID", std::string("OLD-UUID"));
    launchWith(false);

    controller->triggerChoosePinnedDisplay(GetParam().uuid, "Studio Display");

    EXPECT_EQ(defaults.text("DisplayMode"), "pinned");
    EXPECT_EQ(defaults.text("DisplayUUID"), GetParam().storedUUID);
    EXPECT_EQ(defaults.text("DisplayName"), "Studio Display");
    EXPECT_EQ(store.displayPreference(), DisplayPreference::pinned(GetParam().storedUUID, "Studio Display"));
}

INSTANTIATE_TEST_SUITE_P(Controller, PinnedDisplay,
                         ::testing::Values(PinRow{"WithUUID", std::string(studioKey), std::string(studioKey)},
                                           PinRow{"EmptyUUID", std::string(), std::nullopt},
                                           PinRow{"NoUUID", std::nullopt, std::nullopt}),
                         CaseName{});

TEST_F(LayoutActionTest, ChoosingTheAutomaticDisplayKeepsThePinnedDisplayStored)
{
    launchWith(false);
    // Pinning first gives the switch to automatic something to lose. Only the mode may change,
    // while the UUID and name stay in the defaults.
    controller->triggerChoosePinnedDisplay(std::string(studioKey), "Studio Display");

    controller->triggerChooseAutomaticDisplay();

    EXPECT_EQ(defaults.text("DisplayMode"), "automatic");
    EXPECT_EQ(defaults.text("DisplayUUID"), studioKey);
    EXPECT_EQ(defaults.text("DisplayName"), "Studio Display");
    EXPECT_TRUE(std::holds_alternative<DisplayPreference::Automatic>(store.displayPreference().choice));
}

TEST_F(LayoutActionTest, PinningADisconnectedDisplayIsStoredAndReportedByThePass)
{
    launchWith(true);

    controller->triggerChoosePinnedDisplay(std::nullopt, "Projector");
    // Automatic tiling is on, so choosing the display starts a pass. The status message is set by
    // that pass, which has to finish before it is read.
    finishWork();

    EXPECT_EQ(defaults.text("DisplayName"), "Projector");
    EXPECT_EQ(store.statusMessage(), "Selected display is disconnected");
    EXPECT_FALSE(store.activeDisplay());
}

// Follows one profile from creation through an edit to removal. The 14 goes into the profile only,
// so once that is gone the gap is back at the global 8.
TEST_F(LayoutActionTest, AProfileTakesTheEditsAndTheGlobalSettingsNeverSeeThem)
{
    launchWith(false);

    controller->triggerTogglePerDisplayProfile(true);
    EXPECT_EQ(storedProfile(), globalDefault) << "the global configuration is copied";
    EXPECT_TRUE(store.activeDisplayHasCustomProfile());

    controller->triggerSelectGap(14);
    EXPECT_EQ(storedProfile()->gap, 14);
    EXPECT_FALSE(defaults.storedObject("GapSize"));

    controller->triggerTogglePerDisplayProfile(false);
    EXPECT_EQ(storedProfile(), std::nullopt);
    EXPECT_FALSE(store.activeDisplayHasCustomProfile());
    EXPECT_EQ(store.gapSize(), 8);
}

TEST_F(LayoutActionTest, TurningAnExistingProfileOnAgainLeavesItUnchanged)
{
    // The stored profile differs from the global configuration, so copying the latter again would
    // show as a gap of 8 instead of 6.
    launchWith(false, studioProfile);

    controller->triggerTogglePerDisplayProfile(true);

    EXPECT_EQ(storedProfile(), studioProfile);
    EXPECT_EQ(store.gapSize(), 6);
}

TEST_F(LayoutActionTest, TurningAMissingProfileOffStillSavesTheProfiles)
{
    launchWith(true);

    controller->triggerTogglePerDisplayProfile(false);

    // The data is written even though there was nothing to remove, and it holds no profile for
    // this display.
    EXPECT_TRUE(defaults.storedObject("DisplayProfilesData"));
    EXPECT_EQ(storedProfile(), std::nullopt);
    EXPECT_TRUE(store.isTiling()) << "the tail's pass";
}

TEST_F(LayoutActionTest, WithoutAResolvedDisplayTheProfileToggleDoesNothing)
{
    launchWith(true);
    desktop->setScreens({});
    // Counted after launch, which may draw icons of its own. An unchanged count, no stored data
    // and no queued work together show that the action stops early, even in automatic mode.
    const auto images = statusItem.images.size();

    controller->triggerTogglePerDisplayProfile(true);

    EXPECT_FALSE(defaults.storedObject("DisplayProfilesData"));
    EXPECT_EQ(statusItem.images.size(), images);
    EXPECT_EQ(finishWork(), 0u);
}

// The end of every layout and display action: which redraw the icon, and
// whether the slots are refreshed when automatic tiling is off.
struct TailRow {
    std::string name;
    std::function<void(CorvellaController&)> action;
    bool redrawsIcon;
    bool refreshesWhenManual;
};

void PrintTo(const TailRow& row, std::ostream* out) { *out << row.name; }

// The profile toggle is the one row that refreshes nothing in manual mode. The pinned row names a
// display by name alone, without a UUID.
const TailRow tailRows[] = {
    {"Preset", [](CorvellaController& c) { c.triggerSelectPreset(LayoutPreset::grid2x2); }, true, true},
    {"Gap", [](CorvellaController& c) { c.triggerSelectGap(4); }, false, true},
    {"MarginLinked", [](CorvellaController& c) { c.triggerSetOuterMarginLinked(false); }, false, true},
    {"Margin", [](CorvellaController& c) { c.triggerSetOuterMargin(20); }, false, true},
    {"Ratio", [](CorvellaController& c) { c.triggerSetMainRatio(0.7); }, false, true},
    {"AutomaticDisplay", [](CorvellaController& c) { c.triggerChooseAutomaticDisplay(); }, true, true},
    {"PinnedDisplay", [](CorvellaController& c) { c.triggerChoosePinnedDisplay(std::nullopt, "Studio Display"); },
     true, true},
    {"ProfileToggle", [](CorvellaController& c) { c.triggerTogglePerDisplayProfile(true); }, true, false},
};

// Eight rows in both modes give sixteen tests.
class LayoutActionTail : public LayoutActionTest, public ::testing::WithParamInterface<std::tuple<TailRow, bool>> {};

TEST_P(LayoutActionTail, RetilesQuietlyWhenAutomaticElseRefreshesTheSlots)
{
    const auto& [row, automatic] = GetParam();
    launchWith(automatic);
    // The frame and image count are noted and the logs emptied once the launch has settled, so
    // that what is checked below comes from the action alone.
    const Rect before = desktop->window(window).frame;
    const auto images = statusItem.images.size();
    overlay.toasts.clear();
    overlay.flashes.clear();
    desktop->clearCallLog();

    row.action(*controller);

    EXPECT_EQ(statusItem.images.size() - images, row.redrawsIcon ? 1u : 0u);
    // Must be read before finishWork() is called, while the pass is still under way.
    EXPECT_EQ(store.isTiling(), automatic) << "a pass sets the tiling flag at once";
    // The conditional applies to the whole "or": one piece of work in automatic mode for every
    // row, and in manual mode for all but the profile toggle, which expects none.
    EXPECT_EQ(finishWork(), automatic || row.refreshesWhenManual ? 1u : 0u);
    if (!automatic) {
        EXPECT_EQ(desktop->window(window).frame, before) << "a refresh moves nothing";
    }
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_THAT(overlay.flashes, IsEmpty());
    // Together with the check below, this holds the pass to moving windows without activating an
    // application or raising a window, so an edit in the settings does not take the focus away.
    EXPECT_EQ(desktop->callCount(SimCallKind::activation), 0u);
    EXPECT_EQ(desktop->callCount(SimCallKind::action), 0u) << "a quiet pass raises nothing";
}

INSTANTIATE_TEST_SUITE_P(Controller, LayoutActionTail, ::testing::Combine(::testing::ValuesIn(tailRows), ::testing::Bool()),
                         [](const auto& entry) {
                             return std::get<0>(entry.param).name + (std::get<1>(entry.param) ? "_Automatic" : "_Manual");
                         });

} // namespace
} // namespace corvella::testing
