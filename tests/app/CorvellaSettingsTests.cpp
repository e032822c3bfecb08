/*
 * Exercises the settings layer over in-memory defaults: which values are registered, how stored
 * ones are read, and what is written back. Most tests are tables whose rows build a fresh rig, so
 * no state passes between them. Two distinctions run through them: a registered default is
 * readable but not stored, and a value of the wrong type or text counts as missing. Structured
 * values are kept as JSON bytes and are moved by explicit load and save calls between the defaults
 * and the members of the settings object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CorvellaSettings.h"
#include "app/UserDefaults.h"
#include "platform/Platform.h"
#include "platform/sim/SimulatedDesktop.h"
#include "platform/sim/SimulatedPlatform.h"

namespace corvella {
namespace {

using Stored = std::map<std::string, SettingsValue>;

// In-memory defaults and a simulated desktop for the installed apps and screens.
struct SettingsRig {
    // Members are initialised in this order, and `settings` is built from the ones before it, so
    // it has to stay last.
    UserDefaults defaults;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    CorvellaSettings settings{defaults, *platform.workspace, *platform.screens};

    // Registers the defaults unless told otherwise, then stores the given values, which take
    // precedence over registered ones. Pass false to see how a reader behaves when a key has no
    // value at all.
    explicit SettingsRig(const Stored& stored = {}, bool registered = true)
    {
        if (registered) {
            settings.registerDefaults();
        }
        for (const auto& [key, value] : stored) {
            defaults.set(key, value);
        }
    }

    // Makes the workspace find the app; the bundle ID doubles as its display name.
    void install(const std::string& bundleID)
    {
        desktop->addInstalledApplication(bundleID, {"/usr/share/applications/" + bundleID + ".desktop", bundleID});
    }

    // Returns the raw bytes, so tests can compare the exact JSON. The result is empty both when
    // the key is not stored and when it holds something other than data.
    std::optional<std::string> storedData(const std::string& key) const
    {
        const auto stored = defaults.storedObject(key);
        const auto* data = stored ? std::get_if<SettingsData>(&*stored) : nullptr;
        return data ? std::optional<std::string>(data->bytes) : std::nullopt;
    }
};

// These two name the kind of value a row stores, so that JSON bytes are not mistaken for a plain
// text setting.
SettingsValue data(std::string text) { return SettingsData{std::move(text)}; }
SettingsValue texts(std::vector<std::string> list) { return list; }

ManagedApp customApp(std::string name, std::string bundleID)
{
    return ManagedApp{std::move(name), std::move(bundleID), AppCategory::custom, true};
}

// Launch -------------------------------------------------------------------

TEST(CorvellaSettings, FirstRunWhenNoneOfTheThreeKeysIsStored)
{
    const struct {
        const char* name;
        Stored stored;
        bool firstRun;
    } rows[] = {
        {"empty domain", {}, true},
        {"unrelated keys only", {{"AutomaticTiling", false}, {"GapSize", 4.0}}, true},
        {"onboarding flag false", {{"HasCompletedOnboarding", false}}, false},
        {"single-app selection only", {{"TerminalBundleID", std::string("com.apple.Terminal")}}, false},
        {"empty selection list", {{"EnabledTerminalBundleIDs", texts({})}}, false},
        {"selection of another type", {{"EnabledTerminalBundleIDs", true}}, false},
    };
    // The presence of a key decides, not its content: a false flag, an empty list and a value of
    // the wrong type each end the first run.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRig rig(row.stored, /*registered=*/false);
        EXPECT_EQ(rig.settings.isFirstRun(), row.firstRun);
        // Registered values are no stored values.
        rig.settings.registerDefaults();
        // Registering supplies a value for `HasCompletedOnboarding`. Asked again, the answer must
        // not change, or every launch after registration would look like a later one.
        EXPECT_EQ(rig.settings.isFirstRun(), row.firstRun);
    }
}

TEST(CorvellaSettings, RegistersTheSixteenDefaultsWithTheirTypes)
{
    SettingsRig rig({}, /*registered=*/false);
    rig.settings.registerDefaults();
    const Stored expected{
        {"AutomaticTiling", true},
        {"DisplayMode", std::string("automatic")},
        {"LayoutPreset", std::string("adaptiveGrid")},
        {"GapSize", 8.0},
        {"OuterMarginLinked", true},
        {"OuterMargin", 8.0},
        {"MainRatio", 0.55},
        {"TileShortcut", std::string("ctrl_opt_6")},
        {"RaiseOnManualTile", true},
        {"PopoverViewMode", std::string("compact")},
        {"MenuBarIconStyle", std::string("liveGrid")},
        {"ShowMenuBarCount", true},
        {"ShowHUDFeedback", true},
        {"ShowSlotFlash", true},
        {"HasCompletedOnboarding", false},
        {"AppScopeMode", std::string("selected")},
    };
    // The comparison covers the type as well as the value: 8.0 has to be a floating-point number
    // and not an integer. The second check makes sure that registering stores nothing.
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(rig.defaults.object(key), value);
        EXPECT_FALSE(rig.defaults.storedObject(key));
    }
    // These seven keys must have no default, because their absence has a meaning. Without
    // `HotKeyBindingsData`, for example, the bindings come from `TileShortcut`, and without an
    // enabled list the managed apps are worked out step by step.
    for (const char* key : {"DisplayUUID", "DisplayName", "DisplayProfilesData", "HotKeyBindingsData",
                            "EnabledTerminalBundleIDs", "TerminalBundleID", "CustomTerminalAppsData"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(rig.defaults.object(key));
    }
}

TEST(CorvellaSettings, ResetRemovesTheTwentyTwoKeysAndKeepsOnboarding)
{
    // The 15 registered keys other than `HasCompletedOnboarding`, plus the seven that have no
    // default. A new setting that a reset should clear has to be added here too.
    const std::vector<std::string> resettable{
        "AutomaticTiling",
        "TerminalBundleID",
        "EnabledTerminalBundleIDs",
        "CustomTerminalAppsData",
        "AppScopeMode",
        "DisplayMode",
        "DisplayUUID",
        "DisplayName",
        "LayoutPreset",
        "GapSize",
        "OuterMarginLinked",
        "OuterMargin",
        "MainRatio",
        "DisplayProfilesData",
        "TileShortcut",
        "HotKeyBindingsData",
        "RaiseOnManualTile",
        "PopoverViewMode",
        "MenuBarIconStyle",
        "ShowMenuBarCount",
        "ShowHUDFeedback",
        "ShowSlotFlash",
    };
    SettingsRig rig({{"HasCompletedOnboarding", true}, {"WindowFrame", std::string("kept")}});
    for (const auto& key : resettable) {
        // The type does not matter here; each key just has to be stored so that its removal can be
        // seen.
        rig.defaults.set(key, false);
    }
    // A usable list replaces the false. If the reset left it behind, the last check would find
    // this app instead of the fallback.
    rig.defaults.set("EnabledTerminalBundleIDs", texts({"org.alacritty"}));

    rig.settings.resetAllPreferences();

    for (const auto& key : resettable) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(rig.defaults.storedObject(key));
    }
    EXPECT_EQ(rig.defaults.storedObject("HasCompletedOnboarding"), SettingsValue(true));
    EXPECT_EQ(rig.defaults.storedObject("WindowFrame"), SettingsValue(std::string("kept")));
    // False was stored before, so true shows that the registered default is visible again without
    // another registration.
    EXPECT_TRUE(rig.settings.automaticTiling());
    EXPECT_EQ(rig.settings.enabledBundleIDs(), std::set<std::string>{"com.apple.Terminal"});
}

// Managed apps -------------------------------------------------------------

TEST(CorvellaSettings, AppScopeModeIsAllVisibleOnlyForItsExactText)
{
    const struct {
        const char* name;
        Stored stored;
        AppScopeMode expected;
    } rows[] = {
        {"registered", {}, AppScopeMode::selected},
        {"allVisible", {{"AppScopeMode", std::string("allVisible")}}, AppScopeMode::allVisible},
        {"other case", {{"AppScopeMode", std::string("AllVisible")}}, AppScopeMode::selected},
        {"another type", {{"AppScopeMode", true}}, AppScopeMode::selected},
    };
    // Anything but the exact text reads as the narrower mode, so a damaged value never widens the
    // set of managed apps.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SettingsRig(row.stored).settings.appScopeMode(), row.expected);
    }

    SettingsRig rig;
    rig.settings.setAppScopeMode(AppScopeMode::allVisible);
    EXPECT_EQ(rig.defaults.storedObject("AppScopeMode"), SettingsValue(std::string("allVisible")));
}

TEST(CorvellaSettings, EnabledBundleIDsFallBackStepByStep)
{
    std::set<std::string> everyKnownApp{"org.example.one", "org.example.two"};
    for (const auto& app : ManagedApp::catalog()) {
        everyKnownApp.insert(app.bundleID);
    }
    // The two custom IDs and 27 more from the catalogue. A change to the catalogue needs a new
    // number here.
    ASSERT_EQ(everyKnownApp.size(), 29u);

    // The steps are tried in order: a non-empty stored list, the single app, the installed
    // built-in terminals, and finally `com.apple.Terminal`. Stored choices are taken without
    // asking whether the app is installed, as the kitty row shows. The third step ignores an
    // installed editor, and a list of the wrong type is passed over like a missing one.
    const struct {
        const char* name;
        Stored stored;
        std::vector<std::string> installed;
        std::set<std::string> expected;
    } rows[] = {
        {"installed built-in terminals only",
         {},
         {"com.apple.Terminal", "com.googlecode.iterm2", "com.microsoft.VSCode"},
         {"com.apple.Terminal", "com.googlecode.iterm2"}},
        {"no built-in terminal installed", {}, {"com.microsoft.VSCode"}, {"com.apple.Terminal"}},
        {"empty list defers to the single app",
         {{"EnabledTerminalBundleIDs", texts({})}, {"TerminalBundleID", std::string("net.kovidgoyal.kitty")}},
         {"com.apple.Terminal"},
         {"net.kovidgoyal.kitty"}},
        {"stored list wins",
         {{"EnabledTerminalBundleIDs", texts({"org.b", "org.a"})}, {"TerminalBundleID", std::string("org.c")}},
         {},
         {"org.a", "org.b"}},
        {"list of another type is no list",
         {{"EnabledTerminalBundleIDs", std::string("org.a")}},
         {"org.alacritty"},
         {"org.alacritty"}},
        {"all terminals: every catalogue and custom app, installed or not",
         {{"TerminalBundleID", std::string("__ALL_TERMINALS__")}},
         {},
         everyKnownApp},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRig rig(row.stored);
        for (const auto& bundleID : row.installed) {
            rig.install(bundleID);
        }
        // Set in every row although only the all-terminals row expects them, so the other rows
        // also show that custom apps do not slip into the fallbacks.
        rig.settings.customTerminalApps = {customApp("One", "org.example.one"), customApp("Two", "org.example.two")};
        EXPECT_EQ(rig.settings.enabledBundleIDs(), row.expected);
    }
}

TEST(CorvellaSettings, WritingEnabledBundleIDsStoresASortedNonEmptyList)
{
    SettingsRig rig({{"TerminalBundleID", std::string("org.c")}});
    // An empty selection is replaced by `com.apple.Terminal` when written. An empty stored list
    // would be skipped by the reader, which would then return the single app `org.c`.
    rig.settings.setEnabledBundleIDs({});
    EXPECT_EQ(rig.defaults.storedObject("EnabledTerminalBundleIDs"), texts({"com.apple.Terminal"}));

    rig.settings.setEnabledBundleIDs({"org.z", "com.b", "org.a"});
    // The input is a set, so the list comes out sorted and the stored value does not depend on the
    // order of selection.
    EXPECT_EQ(rig.defaults.storedObject("EnabledTerminalBundleIDs"), texts({"com.b", "org.a", "org.z"}));
    EXPECT_EQ(rig.settings.enabledBundleIDs(), (std::set<std::string>{"com.b", "org.a", "org.z"}));
    // The older single-app key is left as it was; it no longer matters while a non-empty list is
    // stored.
    EXPECT_EQ(rig.defaults.storedObject("TerminalBundleID"), SettingsValue(std::string("org.c")));
}

TEST(CorvellaSettings, InstalledAppsCountCustomAppsTheWorkspaceStillFinds)
{
    SettingsRig rig;
    rig.install("org.alacritty");
    rig.install("org.mozilla.firefox");
    rig.install("org.example.kept");
    rig.settings.customTerminalApps = {customApp("Kept", "org.example.kept"), customApp("Gone", "org.example.gone")};
    // Firefox is found through the catalogue, so the result is not limited to terminals.
    // `org.example.gone` is configured but not installed, and therefore missing.
    EXPECT_EQ(rig.settings.installedTerminalBundleIDs(),
              (std::set<std::string>{"org.alacritty", "org.example.kept", "org.mozilla.firefox"}));
}

// Layout and display -------------------------------------------------------

TEST(CorvellaSettings, GlobalLayoutConfigFallsBackOnlyWithoutAnyValue)
{
    // The expected values use the constructor's order: preset, gap, outer margin, main ratio. An
    // absent margin means that it is linked to the gap, which differs from an explicit margin of
    // the same size. In the last two rows the gap is 12 and the link is off: with no margin value
    // the result is an explicit 12, while the registered 8 wins when there is one.
    const struct {
        const char* name;
        bool registered;
        Stored stored;
        DisplayLayoutConfig expected;
    } rows[] = {
        {"registered defaults", true, {}, DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 8, std::nullopt, 0.55)},
        {"no value at all", false, {}, DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 8, std::nullopt, 0.55)},
        {"unlinked with margin 0 is edge to edge",
         true,
         {{"OuterMarginLinked", false}, {"OuterMargin", 0.0}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 8, 0.0)},
        {"ratio 0.9 reads 0.75",
         true,
         {{"MainRatio", 0.9}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 8, {}, 0.75)},
        {"stored gap 0 is taken", true, {{"GapSize", 0.0}}, DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 0)},
        {"linked ignores the stored margin",
         true,
         {{"OuterMargin", 20.0}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid)},
        {"known preset",
         true,
         {{"LayoutPreset", std::string("mainAndStack")}},
         DisplayLayoutConfig(LayoutPreset::mainAndStack)},
        {"unknown preset",
         true,
         {{"LayoutPreset", std::string("Grid2x2")}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid)},
        {"margin without any value follows the gap",
         false,
         {{"GapSize", 12.0}, {"OuterMarginLinked", false}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 12, 12.0)},
        {"registered margin is a value",
         true,
         {{"GapSize", 12.0}, {"OuterMarginLinked", false}},
         DisplayLayoutConfig(LayoutPreset::adaptiveGrid, 12, 8.0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Zero is a real value for both gap and margin, so the reader has to test for presence and
        // not for a non-zero number.
        EXPECT_EQ(SettingsRig(row.stored, row.registered).settings.globalLayoutConfig(), row.expected);
    }
}

TEST(CorvellaSettings, WritingGlobalLayoutConfigStoresFiveKeys)
{
    SettingsRig rig;
    DisplayLayoutConfig linked(LayoutPreset::grid2x2, 6);
    // The writer does not clamp, but the reader does: reading this back would give 0.75.
    linked.mainRatio = 0.9; // past the constructor's clamp: written as given
    rig.settings.setGlobalLayoutConfig(linked);
    // A linked margin is still written, with the gap's 6.0, so a number is in place if the link
    // flag alone is later turned off.
    const Stored expectedLinked{
        {"LayoutPreset", std::string("grid2x2")},
        {"GapSize", 6.0},
        {"OuterMarginLinked", true},
        {"OuterMargin", 6.0},
        {"MainRatio", 0.9},
    };
    for (const auto& [key, value] : expectedLinked) {
        SCOPED_TRACE(key);
        EXPECT_EQ(rig.defaults.storedObject(key), value);
    }

    // A margin of 0.0 is explicit and so must store the link flag as false. The ratio of 0.6 lies
    // within the accepted range, which lets the whole configuration read back equal.
    const DisplayLayoutConfig edgeToEdge(LayoutPreset::grid3x2, 10, 0.0, 0.6);
    rig.settings.setGlobalLayoutConfig(edgeToEdge);
    EXPECT_EQ(rig.defaults.storedObject("OuterMarginLinked"), SettingsValue(false));
    EXPECT_EQ(rig.defaults.storedObject("OuterMargin"), SettingsValue(0.0));
    EXPECT_EQ(rig.settings.globalLayoutConfig(), edgeToEdge);
}

TEST(CorvellaSettings, DisplayPreferenceIsPinnedOnlyWithAName)
{
    const auto automatic = DisplayPreference::automatic(DisplaySelection::defaultPreferredExternalNames());
    // Pinning takes both the exact mode text and a stored name. The name may be empty, and the
    // UUID is optional, but a UUID alone is not enough and falls back to automatic.
    const struct {
        const char* name;
        Stored stored;
        DisplayPreference expected;
    } rows[] = {
        {"registered", {}, automatic},
        {"pinned with uuid and name",
         {{"DisplayMode", std::string("pinned")},
          {"DisplayUUID", std::string("U-1")},
          {"DisplayName", std::string("DELL")}},
         DisplayPreference::pinned(std::string("U-1"), "DELL")},
        {"pinned by name",
         {{"DisplayMode", std::string("pinned")}, {"DisplayName", std::string("")}},
         DisplayPreference::pinned(std::nullopt, "")},
        {"pinned without name",
         {{"DisplayMode", std::string("pinned")}, {"DisplayUUID", std::string("U-1")}},
         automatic},
        {"other mode text", {{"DisplayMode", std::string("Pinned")}, {"DisplayName", std::string("DELL")}}, automatic},
        {"automatic keeps the stored name",
         {{"DisplayMode", std::string("automatic")}, {"DisplayName", std::string("DELL")}},
         automatic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SettingsRig(row.stored).settings.displayPreference(), row.expected);
    }
}

TEST(CorvellaSettings, PinningWritesModeUuidAndName)
{
    SettingsRig rig;
    rig.settings.setPinnedDisplay(std::string("U-1"), "DELL");
    EXPECT_EQ(rig.settings.displayPreference(), DisplayPreference::pinned(std::string("U-1"), "DELL"));

    // An empty UUID has to remove the key. Merely skipping the write would leave `U-1` from the
    // first call and pair the name LG with another display.
    rig.settings.setPinnedDisplay(std::string(""), "LG");
    EXPECT_FALSE(rig.defaults.storedObject("DisplayUUID"));
    EXPECT_EQ(rig.settings.displayPreference(), DisplayPreference::pinned(std::nullopt, "LG"));

    // Only the mode changes; the name stays stored, and the reader ignores it while the mode is
    // automatic.
    rig.settings.setDisplayModeAutomatic();
    EXPECT_EQ(rig.defaults.storedObject("DisplayMode"), SettingsValue(std::string("automatic")));
    EXPECT_EQ(rig.defaults.storedObject("DisplayName"), SettingsValue(std::string("LG")));
}

// Gives each possible outcome its own configuration, so a result tells which source was used: the
// global one has gap 14, the external display's gap 4 and the unnamed one's gap 2.
class ActiveLayoutConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.defaults.set("GapSize", 14.0);
        rig.settings.displayProfiles.setProfile(external, "U-EXT");
        // A display without a UUID is keyed by its name and display number, here "Projector" and
        // 9. Both must match the screen attached below.
        rig.settings.displayProfiles.setProfile(unnamed, "Projector#9");
    }

    // Kept out of `SetUp` so that one test can run with no screen at all. The built-in display has
    // no profile, which makes it the case that falls back to the global configuration.
    void attachScreens()
    {
        rig.desktop->setScreens({
            Screen{.displayNumber = 1,
                   .name = "Built-in Display",
                   .frame = {0, 0, 1512, 982},
                   .uuid = "U-INT",
                   .builtIn = true},
            Screen{.displayNumber = 2, .name = "DELL U2720Q", .frame = {1512, 0, 2560, 1440}, .uuid = "U-EXT"},
            Screen{.displayNumber = 9, .name = "Projector", .frame = {-1920, 0, 1920, 1080}},
        });
    }

    SettingsRig rig;
    // Has to equal what the stored gap and the registered defaults give together.
    DisplayLayoutConfig global{LayoutPreset::adaptiveGrid, 14};
    DisplayLayoutConfig external{LayoutPreset::mainAndStack, 4, 0.0, 0.6};
    DisplayLayoutConfig unnamed{LayoutPreset::grid2x2, 2};
};

TEST_F(ActiveLayoutConfig, WithoutScreensIsTheGlobalConfiguration)
{
    // With no screens there is no target display to derive a key from. An explicit key still finds
    // its profile, and an unknown one gives the global configuration.
    EXPECT_EQ(rig.settings.activeLayoutConfig(), global);
    EXPECT_EQ(rig.settings.activeLayoutConfig("U-EXT"), external);
    EXPECT_EQ(rig.settings.activeLayoutConfig("U-OTHER"), global);
}

TEST_F(ActiveLayoutConfig, FollowsTheTargetDisplaysProfile)
{
    attachScreens();
    EXPECT_EQ(rig.settings.activeLayoutConfig(), external); // automatic: the first external display

    // This display is attached but has no profile of its own.
    rig.settings.setPinnedDisplay(std::string("U-INT"), "Built-in Display");
    EXPECT_EQ(rig.settings.activeLayoutConfig(), global);

    // Without a UUID the name finds the screen, whose key is then "Projector#9".
    rig.settings.setPinnedDisplay(std::nullopt, "Projector");
    EXPECT_EQ(rig.settings.activeLayoutConfig(), unnamed);

    // The pinned display is not attached. The result is the global configuration and not the
    // profile of the external display that automatic mode would pick.
    rig.settings.setPinnedDisplay(std::string("U-GONE"), "Gone");
    EXPECT_EQ(rig.settings.activeLayoutConfig(), global);
    // A given key is used as it stands.
    EXPECT_EQ(rig.settings.activeLayoutConfig("U-EXT"), external);
}

// JSON-backed values -------------------------------------------------------

constexpr const char* tileCombo = R"({"keyCode":22,"carbonModifiers":6144})";
// Member order and the lack of spaces matter, since the save test compares the written bytes with
// this text.
constexpr const char* zoomCombo = R"({"keyCode":6,"carbonModifiers":6144})";

// Joins ready-made JSON fragments into an array without quoting them, so a row can hold malformed
// elements. The text is longer than the opening bracket only after the first element, which is
// when commas start: "1" and "2" give [1,2], and no elements give [].
std::string pairs(std::initializer_list<std::string> elements)
{
    std::string text = "[";
    for (const auto& element : elements) {
        text += (text.size() > 1 ? "," : "") + element;
    }
    return text + "]";
}

TEST(CorvellaSettings, HotKeyBindingsLoadStrictlyOrFallBackToTheDefaults)
{
    const KeyCombo tile{22, 6144};
    const KeyCombo zoom{6, 6144};
    // Every row stores this shortcut, so the fallback shows that it was consulted.
    HotKeyBindings fallback = defaultHotKeyBindings();
    // What the "ctrl_opt_t" stored by every row stands for.
    fallback[HotKeyAction::tile] = KeyCombo{17, 6144};

    // The array alternates ids and combos. Its form is checked strictly: one bad key, combo or
    // missing partner discards everything. Well-formed but unknown ids are merely skipped, so
    // 4294967295 is passed over while 4294967296, which no longer fits 32 bits, rejects the data.
    // A combo is decoded before its id is judged, so a bad one under the unknown id 9 still spoils
    // the whole.
    const struct {
        const char* name;
        std::optional<std::string> stored;
        HotKeyBindings expected;
    } rows[] = {
        {"no data", std::nullopt, fallback},
        {"empty array leaves every action unbound", "[]", {}},
        {"ids 1, 2 and 9",
         pairs({"1", tileCombo, "2", zoomCombo, "9", tileCombo}),
         {{HotKeyAction::tile, tile}, {HotKeyAction::zoom, zoom}}},
        {"any order, a repeated id keeps the later value",
         pairs({"7", zoomCombo, "4", tileCombo, "4", zoomCombo}),
         {{HotKeyAction::rotate, zoom}, {HotKeyAction::toggleAuto, zoom}}},
        {"ids 0 and 2^32-1 are skipped",
         pairs({"0", tileCombo, "4294967295", tileCombo, "3", zoomCombo}),
         {{HotKeyAction::promote, zoom}}},
        {"not JSON", "tile=ctrl_opt_6", fallback},
        {"an object", R"({"1":{"keyCode":22,"carbonModifiers":6144}})", fallback},
        {"odd length", pairs({"1", tileCombo, "2"}), fallback},
        {"negative key", pairs({"-1", tileCombo}), fallback},
        {"key 2^32", pairs({"4294967296", tileCombo}), fallback},
        {"fractional key", pairs({"1.5", tileCombo}), fallback},
        {"boolean key", pairs({"true", tileCombo}), fallback},
        {"text key", pairs({"\"1\"", tileCombo}), fallback},
        {"combo without a member", pairs({"1", tileCombo, "2", R"({"keyCode":6})"}), fallback},
        {"bad combo under an unknown id", pairs({"9", R"({"carbonModifiers":6144})"}), fallback},
        {"negative key code", pairs({"1", R"({"keyCode":-1,"carbonModifiers":6144})"}), fallback},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRig rig({{"TileShortcut", std::string("ctrl_opt_t")}});
        // A row without data leaves the key absent, which differs from the empty array: absence
        // brings the fallback, "[]" means that nothing is bound.
        if (row.stored) {
            rig.defaults.set("HotKeyBindingsData", data(*row.stored));
        }
        rig.settings.loadHotKeyBindings();
        EXPECT_EQ(rig.settings.hotKeyBindings, row.expected);
    }
}

TEST(CorvellaSettings, HotKeyFallbackTakesTheRegisteredOrDefaultTileShortcut)
{
    // Three ways to reach the same bindings: the registered shortcut text, a text that names no
    // known shortcut, and no text at all. The second also stores "[1]", whose odd length rejects
    // it and forces the fallback.
    SettingsRig registered;
    registered.settings.loadHotKeyBindings();
    EXPECT_EQ(registered.settings.hotKeyBindings, defaultHotKeyBindings());

    SettingsRig unknown({{"TileShortcut", std::string("ctrl_opt_x")}, {"HotKeyBindingsData", data("[1]")}});
    unknown.settings.loadHotKeyBindings();
    EXPECT_EQ(unknown.settings.hotKeyBindings, defaultHotKeyBindings());

    SettingsRig absent({}, /*registered=*/false);
    absent.settings.loadHotKeyBindings();
    EXPECT_EQ(absent.settings.hotKeyBindings, defaultHotKeyBindings());
}

TEST(CorvellaSettings, HotKeyBindingsSaveAsAlternatingIdsAndCombosAndReadBack)
{
    SettingsRig rig;
    // Zoom is listed first but written second: the output is ordered by id, so equal bindings
    // always give equal bytes.
    rig.settings.hotKeyBindings = {{HotKeyAction::zoom, KeyCombo{6, 6144}}, {HotKeyAction::tile, KeyCombo{22, 6144}}};
    rig.settings.saveHotKeyBindings();
    EXPECT_EQ(rig.storedData("HotKeyBindingsData"), pairs({"1", tileCombo, "2", zoomCombo}));

    HotKeyBindings changed = defaultHotKeyBindings();
    // The largest 32-bit key code and an extra modifier bit have to survive unchanged, so neither
    // saving nor loading may narrow or mask them.
    changed[HotKeyAction::cycleLayout] = KeyCombo{4294967295u, 0x1u | KeyCombo::cmdMask};
    // An action left out has to stay unbound after loading, not be refilled from the defaults.
    changed.erase(HotKeyAction::promote);
    rig.settings.hotKeyBindings = changed;
    rig.settings.saveHotKeyBindings();
    // Emptied first, so that the comparison can succeed only through what was stored.
    rig.settings.hotKeyBindings.clear();
    rig.settings.loadHotKeyBindings();
    EXPECT_EQ(rig.settings.hotKeyBindings, changed);

    // With nothing bound an empty array is written instead of removing the key. Otherwise the next
    // load would bring the defaults back.
    rig.settings.hotKeyBindings.clear();
    rig.settings.saveHotKeyBindings();
    EXPECT_EQ(rig.storedData("HotKeyBindingsData"), "[]");
    rig.settings.loadHotKeyBindings();
    EXPECT_TRUE(rig.settings.hotKeyBindings.empty());
}

TEST(CorvellaSettings, DisplayProfilesLoadAsAWholeOrNotAtAll)
{
    // Without an outer margin the profile follows its gap. The ratio lies above the 0.75 limit on
    // purpose.
    const std::string goodProfile = R"({"preset":"grid2x2","gap":4,"mainRatio":0.9})";
    const struct {
        const char* name;
        std::optional<std::string> stored;
        DisplayProfileStore::Profiles expected;
    } rows[] = {
        {"no data", std::nullopt, {}},
        {"decoded unclamped",
         R"({"profiles":{"U-1":)" + goodProfile + "}}",
         {{"U-1",
           [] {
               // The constructor would clamp 0.9 to 0.75, so the member is set afterwards to
               // describe a profile decoded as it stands.
               DisplayLayoutConfig config(LayoutPreset::grid2x2, 4);
               config.mainRatio = 0.9;
               return config;
           }()}}},
        {"one bad profile spoils the store",
         R"({"profiles":{"U-1":)" + goodProfile + R"(,"U-2":{"preset":"grid9x9","gap":4,"mainRatio":0.5}}})",
         {}},
        {"not JSON", "profiles", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRig rig;
        // Present before each load, and expected in no row: loading replaces the profiles, even
        // when the data is missing or cannot be decoded.
        rig.settings.displayProfiles.setProfile(DisplayLayoutConfig(LayoutPreset::grid3x2), "U-OLD");
        if (row.stored) {
            rig.defaults.set("DisplayProfilesData", data(*row.stored));
        }
        rig.settings.loadDisplayProfiles();
        EXPECT_EQ(rig.settings.displayProfiles.profiles, row.expected);
    }
}

TEST(CorvellaSettings, DisplayProfilesSaveRoundTripsAndWriteNothingWhenNotEncodable)
{
    SettingsRig rig;
    rig.settings.displayProfiles.setProfile(DisplayLayoutConfig(LayoutPreset::mainAndStack, 8, 12.0, 0.6), "U-1");
    rig.settings.saveDisplayProfiles();
    const auto saved = rig.storedData("DisplayProfilesData");
    ASSERT_TRUE(saved);
    // The text is compared exactly, so the member order and the ".0" on whole numbers are part of
    // what is checked.
    EXPECT_EQ(*saved, R"({"profiles":{"U-1":{"preset":"mainAndStack","gap":8.0,"outerMargin":12.0,"mainRatio":0.6}}})");

    // A copy taken before the member is emptied, so the load below has to restore it from the
    // stored bytes.
    const DisplayProfileStore kept = rig.settings.displayProfiles;
    rig.settings.displayProfiles = {};
    rig.settings.loadDisplayProfiles();
    EXPECT_EQ(rig.settings.displayProfiles, kept);

    // JSON has no form for NaN, so the store can no longer be encoded. The save then writes
    // nothing at all, which keeps the earlier data with `U-1` intact, while the unsaved profile
    // stays in memory.
    rig.settings.displayProfiles.setProfile(
        DisplayLayoutConfig(LayoutPreset::grid2x2, std::numeric_limits<double>::quiet_NaN()), "U-2");
    rig.settings.saveDisplayProfiles();
    EXPECT_EQ(rig.storedData("DisplayProfilesData"), saved);
    // NaN never compares equal to itself, so `isnan` is needed here.
    EXPECT_TRUE(std::isnan(rig.settings.displayProfiles.profiles.at("U-2").gap));
}

TEST(CorvellaSettings, CustomAppsLoadAsAWholeOrNotAtAll)
{
    const std::string one = R"({"name":"One","bundleID":"org.example.one","category":"custom","isCustom":true})";
    // A category other than custom and a false `isCustom` are kept as stored; loading does not
    // force either to the custom values.
    const std::string two = R"({"name":"Two","bundleID":"org.example.two","category":"ides","isCustom":false})";
    // The list keeps its stored order, Two before One, and is not sorted. An unknown category is
    // enough to drop the valid element beside it as well, and a lone object is not accepted in
    // place of a list.
    const struct {
        const char* name;
        std::optional<std::string> stored;
        std::vector<ManagedApp> expected;
    } rows[] = {
        {"no data", std::nullopt, {}},
        {"in the stored order",
         "[" + two + "," + one + "]",
         {ManagedApp{"Two", "org.example.two", AppCategory::ides, false}, customApp("One", "org.example.one")}},
        {"one bad element spoils the list",
         "[" + one + R"(,{"name":"Bad","bundleID":"org.bad","category":"games","isCustom":true}])",
         {}},
        {"not an array", one, {}},
        {"not JSON", "[one", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRig rig;
        // Left over from before the load; it has to disappear in every row, including the one
        // without data.
        rig.settings.customTerminalApps = {customApp("Old", "org.example.old")};
        if (row.stored) {
            rig.defaults.set("CustomTerminalAppsData", data(*row.stored));
        }
        rig.settings.loadCustomTerminalApps();
        EXPECT_EQ(rig.settings.customTerminalApps, row.expected);
    }
}

TEST(CorvellaSettings, CustomAppsSaveRoundTrips)
{
    SettingsRig rig;
    // The accented name checks that text beyond ASCII is written as it is, without escape
    // sequences, and reads back unchanged.
    const std::vector<ManagedApp> apps{customApp("Zed Clone", "org.example.zed"),
                                       customApp("Éditeur", "org.example.ed")};
    rig.settings.customTerminalApps = apps;
    rig.settings.saveCustomTerminalApps();
    EXPECT_EQ(rig.storedData("CustomTerminalAppsData"),
              R"([{"name":"Zed Clone","bundleID":"org.example.zed","category":"custom","isCustom":true},)"
              R"({"name":"Éditeur","bundleID":"org.example.ed","category":"custom","isCustom":true}])");
    rig.settings.customTerminalApps.clear();
    rig.settings.loadCustomTerminalApps();
    EXPECT_EQ(rig.settings.customTerminalApps, apps);
}

// Plain settings -----------------------------------------------------------

TEST(CorvellaSettings, FlagsReadFalseWhenAbsentAndWriteBooleans)
{
    // Pairs each key with its reader and writer through member pointers, so a mixed-up key in
    // either shows as a failure. `registered` is the default that registration supplies.
    const struct {
        const char* key;
        bool (CorvellaSettings::*get)() const;
        void (CorvellaSettings::*set)(bool);
        bool registered;
    } rows[] = {
        {"AutomaticTiling", &CorvellaSettings::automaticTiling, &CorvellaSettings::setAutomaticTiling, true},
        {"RaiseOnManualTile", &CorvellaSettings::raiseOnManualTile, &CorvellaSettings::setRaiseOnManualTile, true},
        {"ShowMenuBarCount", &CorvellaSettings::showMenuBarCount, &CorvellaSettings::setShowMenuBarCount, true},
        {"ShowHUDFeedback", &CorvellaSettings::showHUDFeedback, &CorvellaSettings::setShowHUDFeedback, true},
        {"ShowSlotFlash", &CorvellaSettings::showSlotFlash, &CorvellaSettings::setShowSlotFlash, true},
        {"HasCompletedOnboarding", &CorvellaSettings::hasCompletedOnboarding,
         &CorvellaSettings::setHasCompletedOnboarding, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        SettingsRig rig({}, /*registered=*/false);
        // With neither a stored nor a registered value each flag reads false, even those whose
        // default is true. That is why the defaults have to be registered before the flags are
        // used.
        EXPECT_FALSE((rig.settings.*row.get)());
        rig.settings.registerDefaults();
        EXPECT_EQ((rig.settings.*row.get)(), row.registered);
        (rig.settings.*row.set)(!row.registered);
        // The opposite of the default is written, so the following read passes only if the stored
        // value overrides the registered one.
        EXPECT_EQ(rig.defaults.storedObject(row.key), SettingsValue(!row.registered));
        EXPECT_EQ((rig.settings.*row.get)(), !row.registered);
    }
}

TEST(CorvellaSettings, ViewModeAndIconStyleReadUnknownTextsAsTheirDefault)
{
    // The same value goes under both keys, so each text is tried on both readers. "bento" is a
    // view mode but no icon style, and "statusDot" the reverse; the reader that does not know a
    // text returns its own default.
    const struct {
        std::optional<SettingsValue> stored;
        PopoverViewMode viewMode;
        MenuBarIconStyle iconStyle;
    } rows[] = {
        {std::nullopt, PopoverViewMode::compact, MenuBarIconStyle::liveGrid},
        {std::string("bento"), PopoverViewMode::bento, MenuBarIconStyle::liveGrid},
        {std::string("statusDot"), PopoverViewMode::compact, MenuBarIconStyle::statusDot},
        {std::string("minimal"), PopoverViewMode::compact, MenuBarIconStyle::minimal},
        {std::string("Bento"), PopoverViewMode::compact, MenuBarIconStyle::liveGrid},
        {true, PopoverViewMode::compact, MenuBarIconStyle::liveGrid},
    };
    for (const auto& row : rows) {
        // Nothing is registered, so the defaults seen here come from the readers themselves.
        SettingsRig rig({}, /*registered=*/false);
        if (row.stored) {
            rig.defaults.set("PopoverViewMode", *row.stored);
            rig.defaults.set("MenuBarIconStyle", *row.stored);
        }
        EXPECT_EQ(rig.settings.popoverViewMode(), row.viewMode);
        EXPECT_EQ(rig.settings.menuBarIconStyle(), row.iconStyle);
    }

    // The written texts have to be the exact ones that the readers accept, since the match is
    // case-sensitive.
    SettingsRig rig;
    rig.settings.setPopoverViewMode(PopoverViewMode::bento);
    rig.settings.setMenuBarIconStyle(MenuBarIconStyle::statusDot);
    EXPECT_EQ(rig.defaults.storedObject("PopoverViewMode"), SettingsValue(std::string("bento")));
    EXPECT_EQ(rig.defaults.storedObject("MenuBarIconStyle"), SettingsValue(std::string("statusDot")));
}

} // namespace
} // namespace corvella
