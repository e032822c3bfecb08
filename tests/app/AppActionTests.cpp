/*
 * Drives the controller's actions on the set of managed apps and checks what each leaves in the
 * stored defaults, in the store and on the simulated desktop. Tests put settings and applications
 * in place first and launch afterwards, because the controller starts from what it finds then. An
 * action updates settings and store before it returns, and leaves window work queued until
 * finishWork runs it. Tables of rows cover the presets, the app chooser, the ending that app
 * actions share and the choice of terminal to launch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Identifiers = std::set<std::string>;

const std::string iTerm = "com.googlecode.iterm2";
const std::string claude = "com.anthropic.claudefordesktop";
const std::string vsCode = "com.microsoft.VSCode";
const std::string chrome = "com.google.Chrome";
// Not in the catalogue: adding it creates a custom entry, while adding iTerm only enables it.
const std::string tool = "org.example.tool";

// The exact entry that adding "Tool" must produce. Tests compare whole entries, so a different
// name, category or flag fails them.
const ManagedApp toolApp{"Tool", tool, AppCategory::custom, true};

// A Terminal window, a running application outside the catalogue, and
// automatic tiling off unless a test turns it on.
class AppActionTest : public ControllerTest {
protected:
    // Stops short of launching, so that each test can still store settings and add applications
    // for the launch to find.
    void SetUp() override
    {
        markOnboarded();
        // With this off, an app action ends in a refresh, which moves no window. Undo frames then
        // come only from a tile that the test asks for.
        defaults.set("AutomaticTiling", false);
        terminalPid = addTerminal();
        window = addWindow(terminalPid);
    }

    // The selection has to be stored before the launch. Draining the queue afterwards means that a
    // later finishWork counts only the jobs the test itself caused.
    void launchWithEnabled(const Identifiers& enabled)
    {
        defaults.set("EnabledTerminalBundleIDs", std::vector<std::string>(enabled.begin(), enabled.end()));
        launch();
        finishWork();
    }

    // Call this before launching. The list is written as given, repeats included, which the
    // removal test relies on.
    void storeCustomApps(const std::vector<ManagedApp>& apps)
    {
        json::Json list = json::Json::array();
        for (const auto& app : apps) {
            list.push_back(app.toJson());
        }
        defaults.set("CustomTerminalAppsData", SettingsData{*json::encode(list)});
    }

    // What a fresh start would load.
    CorvellaSettings reloaded()
    {
        // Shares only the defaults with the running controller, so a change that the controller
        // made in memory without saving it does not show up here.
        CorvellaSettings settings(defaults, *platform.workspace, *platform.screens);
        settings.loadCustomTerminalApps();
        return settings;
    }

    // A manual tile leaves undo frames, and the window is then zoomed.
    void tileAndZoom()
    {
        // The tile must be finished before the zoom is asked for, and both results reach the store
        // only through finishWork. The closing assertions matter to the callers: a later check
        // that undo and zoom were forgotten would prove nothing if they had never been there.
        controller->tileNow(false);
        finishWork();
        controller->toggleZoom(window, false);
        finishWork();
        ASSERT_TRUE(store.canUndo());
        ASSERT_EQ(store.zoomedWindowID(), window);
    }

    // Makes the application locatable without running it. A running one is added with
    // addApplication instead, and the two count separately in the preset and launch tests.
    void install(const std::string& bundleID)
    {
        desktop->addInstalledApplication(bundleID, {"/usr/share/applications/" + bundleID + ".desktop", bundleID});
    }

    // Kept so that a test can end the process that SetUp started.
    std::int32_t terminalPid = 0;
    std::uint32_t window = 0;
};

// Two apps are enabled, so switching iTerm off succeeds and leaves one. Switching that one off as
// well would leave none, and is refused. The tile in between brings the undo frames back, so that
// their survival shows the refused toggle never got as far as forgetting them.
TEST_F(AppActionTest, TheLastEnabledAppCannotBeSwitchedOff)
{
    launchWithEnabled({terminalBundleID, iTerm});
    tileAndZoom();

    controller->triggerToggleTerminal(iTerm);
    EXPECT_EQ(defaults.textList("EnabledTerminalBundleIDs"), std::vector<std::string>{terminalBundleID});
    EXPECT_FALSE(store.canUndo()) << "a change of the managed set forgets the undo frames";
    controller->tileNow(false);
    finishWork();
    // A published change sets the status item's image once more, so an unchanged count shows that
    // nothing was published.
    const auto images = statusItem.images.size();

    controller->triggerToggleTerminal(terminalBundleID);

    EXPECT_EQ(store.enabledBundleIDs(), Identifiers{terminalBundleID});
    EXPECT_TRUE(store.canUndo()) << "a refused toggle changes nothing";
    EXPECT_EQ(statusItem.images.size(), images);
    EXPECT_EQ(finishWork(), 0u);
}

// The scope starts as allVisible because from selected neither half could fail: the toggle's
// keeping it and the add's switching it would look the same.
TEST_F(AppActionTest, TogglingKeepsTheScopeAndAddingSwitchesItToSelected)
{
    defaults.set("AppScopeMode", std::string("allVisible"));
    launchWithEnabled({terminalBundleID});

    controller->triggerToggleTerminal(iTerm);
    EXPECT_EQ(store.enabledBundleIDs(), (Identifiers{terminalBundleID, iTerm}));
    EXPECT_EQ(store.appScopeMode(), AppScopeMode::allVisible);

    controller->triggerAddRunningApp("Tool", tool);
    EXPECT_EQ(store.appScopeMode(), AppScopeMode::selected);
    EXPECT_EQ(store.enabledBundleIDs(), (Identifiers{terminalBundleID, iTerm, tool}));
}

// Tool runs but is not enabled, and iTerm is enabled but does not run. Under the selected scope
// only Terminal is observed, which gives 1; under allVisible Tool joins it, which gives 2.
TEST_F(AppActionTest, ChangingTheScopeKeepsTheSelectionAndForgetsTheWindowState)
{
    desktop->addApplication({.bundleIdentifier = tool, .name = std::string("Tool")});
    launchWithEnabled({terminalBundleID, iTerm});
    tileAndZoom();
    EXPECT_EQ(store.activeObserverCount(), 1);

    controller->triggerSetAppScopeMode(AppScopeMode::allVisible);

    EXPECT_EQ(defaults.text("AppScopeMode"), "allVisible");
    EXPECT_EQ(store.enabledBundleIDs(), (Identifiers{terminalBundleID, iTerm}));
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(store.zoomedWindowID(), std::nullopt);
    EXPECT_EQ(store.activeObserverCount(), 2) << "every running app is observed";
}

// The installed and running lists come on top of what the test sets up itself; enabled is the
// complete selection expected afterwards, not just the additions.
struct PresetRow {
    std::string name;
    AppBundlePreset preset;
    std::vector<std::string> installed;
    std::vector<std::string> running;
    Identifiers enabled;
};

void PrintTo(const PresetRow& row, std::ostream* out) { *out << row.name; }

class AppPreset : public AppActionTest, public ::testing::WithParamInterface<PresetRow> {};

// The tool is stored, installed and enabled beforehand, yet no row expects it afterwards, so
// merging the preset into the old selection would fail. In the AICodeAddsAgentsAndIDEs row, claude
// counts as installed, vsCode and Terminal as running, and chrome is installed but outside the
// preset: three apps end up enabled.
TEST_P(AppPreset, EnablesThePresetsAppsThatAreInstalledOrRunning)
{
    const PresetRow& row = GetParam();
    storeCustomApps({toolApp});
    install(tool);
    for (const auto& bundleID : row.installed) {
        install(bundleID);
    }
    for (const auto& bundleID : row.running) {
        desktop->addApplication({.bundleIdentifier = bundleID, .name = bundleID});
    }
    defaults.set("AppScopeMode", std::string("allVisible"));
    launchWithEnabled({tool});

    controller->triggerApplyAppPreset(row.preset);

    EXPECT_EQ(store.enabledBundleIDs(), row.enabled) << "the selection is replaced";
    EXPECT_EQ(store.appScopeMode(), AppScopeMode::selected);
}

// Taken from the catalogue rather than written out, so the expectation follows when a terminal is
// added there.
Identifiers allTerminals()
{
    Identifiers terminals;
    for (const auto& app : ManagedApp::terminals()) {
        terminals.insert(app.bundleID);
    }
    return terminals;
}

// The Terminal of the fixture runs in every row.
INSTANTIATE_TEST_SUITE_P(
    Controller, AppPreset,
    ::testing::Values(
        PresetRow{"TerminalsInstalledOrRunning", AppBundlePreset::terminalsOnly, {iTerm, claude}, {},
                  {"com.apple.Terminal", iTerm}},
        PresetRow{"AICodeAddsAgentsAndIDEs", AppBundlePreset::aiAndCode, {claude, chrome}, {vsCode},
                  {"com.apple.Terminal", claude, vsCode}},
        PresetRow{"FullStackAddsBrowsers", AppBundlePreset::fullDevStack, {claude, chrome}, {},
                  {"com.apple.Terminal", claude, chrome}}),
    CaseName{});

// Terminal has to be ended first, or it would be the one match and the selection would hold it
// alone. With no match at all, filtering would leave an empty selection, so the whole preset is
// enabled instead.
TEST_F(AppActionTest, APresetWithNoneOfItsAppsPresentEnablesThemAll)
{
    desktop->postTermination(terminalPid);
    launchWithEnabled({tool});

    controller->triggerApplyAppPreset(AppBundlePreset::terminalsOnly);

    EXPECT_EQ(store.enabledBundleIDs(), allTerminals());
}

// The second add uses another name for the same identifier. One entry, still called "Tool", shows
// that the identifier decides what is a duplicate and that the first entry is kept.
TEST_F(AppActionTest, ARunningAppIsAddedOnceAndACatalogueAppOnlyEnabled)
{
    defaults.set("AppScopeMode", std::string("allVisible"));
    launchWithEnabled({terminalBundleID});

    controller->triggerAddRunningApp("Tool", tool);
    controller->triggerAddRunningApp("Tool again", tool);
    controller->triggerAddRunningApp("iTerm", iTerm);

    EXPECT_THAT(reloaded().customTerminalApps, ElementsAre(toolApp));
    EXPECT_THAT(store.customApps(), ElementsAre(toolApp));
    EXPECT_EQ(store.enabledBundleIDs(), (Identifiers{terminalBundleID, iTerm, tool}));
    EXPECT_EQ(store.appScopeMode(), AppScopeMode::selected);
    // Custom apps come after the catalogue in the combined list.
    EXPECT_EQ(store.allTerminals().back(), toolApp);
}

// No chosenPath means the user cancelled, and no onDisk means that nothing at the path is an
// application. An empty added list expects selection and scope to stay as they were.
struct ChooserRow {
    std::string name;
    std::optional<std::string> chosenPath;
    std::optional<ApplicationDescription> onDisk;  // at /opt/tool.desktop
    std::vector<ManagedApp> added;
};

void PrintTo(const ChooserRow& row, std::ostream* out) { *out << row.name; }

class AppFromDisk : public AppActionTest, public ::testing::WithParamInterface<ChooserRow> {};

// The name and identifier come from the description found on disk, not from the path. The chooser
// is asked exactly once in every row, including those that add nothing.
TEST_P(AppFromDisk, IsAddedAsTheWorkspaceDescribesIt)
{
    const ChooserRow& row = GetParam();
    if (row.onDisk) {
        desktop->addApplicationOnDisk("/opt/tool.desktop", *row.onDisk);
    }
    appChooser.chosenPath = row.chosenPath;
    defaults.set("AppScopeMode", std::string("allVisible"));
    launchWithEnabled({terminalBundleID});

    controller->triggerAddCustomTerminalApp();

    ASSERT_EQ(appChooser.requests.size(), 1u);
    EXPECT_EQ(appChooser.requests[0].title, "Choose a Linux Application");
    EXPECT_EQ(appChooser.requests[0].message,
              "Select any terminal, AI agent, IDE, browser, or Linux app to tile with Corvella.");
    EXPECT_EQ(reloaded().customTerminalApps, row.added);
    // Builds the expected selection from the row: Terminal and the tool for Chosen, Terminal alone
    // for the others.
    Identifiers enabled{terminalBundleID};
    for (const auto& app : row.added) {
        enabled.insert(app.bundleID);
    }
    EXPECT_EQ(store.enabledBundleIDs(), enabled);
    EXPECT_EQ(store.appScopeMode(), row.added.empty() ? AppScopeMode::allVisible : AppScopeMode::selected)
        << "every way out before the add is silent";
}

// The Cancelled row still has a valid application on disk, so only the missing path can stop the
// add. EmptyIdentifier has a description too, and fails on its identifier alone.
INSTANTIATE_TEST_SUITE_P(
    Controller, AppFromDisk,
    ::testing::Values(
        ChooserRow{"Chosen", std::string("/opt/tool.desktop"), ApplicationDescription{tool, "Tool"}, {toolApp}},
        ChooserRow{"Cancelled", std::nullopt, ApplicationDescription{tool, "Tool"}, {}},
        ChooserRow{"NotAnApplication", std::string("/opt/tool.desktop"), std::nullopt, {}},
        ChooserRow{"EmptyIdentifier", std::string("/opt/tool.desktop"), ApplicationDescription{"", "Tool"}, {}}),
    CaseName{});

// The tool is stored twice on purpose: removal must drop every entry with the identifier, not just
// the first, and leave the other app alone.
TEST_F(AppActionTest, RemovingACustomAppDropsItEverywhere)
{
    const ManagedApp other{"Other", "org.example.other", AppCategory::custom, true};
    storeCustomApps({toolApp, other, toolApp});
    launchWithEnabled({terminalBundleID, tool});

    controller->triggerRemoveCustomTerminalApp(tool);

    EXPECT_THAT(reloaded().customTerminalApps, ElementsAre(other));
    EXPECT_EQ(store.enabledBundleIDs(), Identifiers{terminalBundleID});
}

// Taking the tool out of a selection of one would leave it empty, so Terminal is put in its place.
TEST_F(AppActionTest, RemovingTheOnlyEnabledAppLeavesTheSystemTerminal)
{
    storeCustomApps({toolApp});
    launchWithEnabled({tool});

    controller->triggerRemoveCustomTerminalApp(tool);

    EXPECT_EQ(defaults.textList("EnabledTerminalBundleIDs"), std::vector<std::string>{terminalBundleID});
    EXPECT_THAT(store.customApps(), IsEmpty());
}

// The shared end of every app action: forget the window state, publish, then
// retile or refresh.
struct AppTailRow {
    std::string name;
    std::function<void(CorvellaController&)> action;
};

void PrintTo(const AppTailRow& row, std::ostream* out) { *out << row.name; }

class AppActionTail : public AppActionTest, public ::testing::WithParamInterface<std::tuple<AppTailRow, bool>> {};

// The store is checked before finishWork, because forgetting and publishing happen within the
// action itself. At that point an automatic retile is still queued, which is why isTiling is
// already true. Either way exactly one worker job follows: a pass, or an inspection for the
// refresh.
TEST_P(AppActionTail, ForgetsTheWindowStateThenRetilesOrRefreshes)
{
    const auto& [row, automatic] = GetParam();
    storeCustomApps({toolApp});
    launchWithEnabled({terminalBundleID, iTerm, tool});
    // Set after the launch, so both variants launch with automatic tiling off and differ only from
    // here on.
    defaults.set("AutomaticTiling", automatic);
    tileAndZoom();
    const auto images = statusItem.images.size();
    // Drops the writes made by the tile and the zoom, so that the count below covers the action
    // alone.
    desktop->clearCallLog();

    row.action(*controller);

    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(store.zoomedWindowID(), std::nullopt) << "the zoom record is dropped";
    EXPECT_EQ(statusItem.images.size(), images + 1);
    EXPECT_EQ(store.isTiling(), automatic);
    EXPECT_EQ(finishWork(), 1u);
    if (!automatic) {
        EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 0u) << "a refresh moves nothing";
    }
}

// Five actions, each with automatic tiling on and off, make ten cases. iTerm is one of three
// enabled apps here, so its toggle is not the refused kind.
INSTANTIATE_TEST_SUITE_P(
    Controller, AppActionTail,
    ::testing::Combine(
        ::testing::Values(
            AppTailRow{"Scope", [](CorvellaController& c) { c.triggerSetAppScopeMode(AppScopeMode::allVisible); }},
            AppTailRow{"Preset", [](CorvellaController& c) { c.triggerApplyAppPreset(AppBundlePreset::aiAndCode); }},
            AppTailRow{"Toggle", [](CorvellaController& c) { c.triggerToggleTerminal(iTerm); }},
            AppTailRow{"AddRunning", [](CorvellaController& c) { c.triggerAddRunningApp("Other", "org.example.o"); }},
            AppTailRow{"Remove", [](CorvellaController& c) { c.triggerRemoveCustomTerminalApp(tool); }}),
        ::testing::Bool()),
    [](const auto& entry) {
        // CaseName cannot serve here, as the parameter is a tuple without a name field. The suffix
        // keeps the names unique, which GoogleTest requires: Scope_Automatic and Scope_Manual.
        return std::get<0>(entry.param).name + (std::get<1>(entry.param) ? "_Automatic" : "_Manual");
    });

struct LaunchRow {
    std::string name;
    Identifiers enabled;
    std::vector<std::string> installed;
    std::vector<std::string> launched;
};

void PrintTo(const LaunchRow& row, std::ostream* out) { *out << row.name; }

class LaunchTerminal : public AppActionTest, public ::testing::WithParamInterface<LaunchRow> {};

// Enabled apps are tried in the order of their identifiers, so "com.anthropic..." comes before
// "com.googlecode..." even though the first row lists iTerm first. Terminal is the fallback even
// when it is not enabled, but it must be installed: in the NothingLocatable row it is merely
// running, and nothing is launched.
TEST_P(LaunchTerminal, StartsTheFirstInstalledEnabledAppElseTheSystemTerminal)
{
    const LaunchRow& row = GetParam();
    for (const auto& bundleID : row.installed) {
        install(bundleID);
    }
    launchWithEnabled(row.enabled);
    desktop->clearCallLog();

    controller->triggerLaunchTerminal();

    std::vector<std::string> launched;
    for (const auto& call : desktop->callLog(SimCallKind::launch)) {
        launched.push_back(call.name);
    }
    EXPECT_EQ(launched, row.launched);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, LaunchTerminal,
    ::testing::Values(LaunchRow{"FirstInTextOrder", {iTerm, claude}, {iTerm, claude}, {claude}},
                      LaunchRow{"SkipsMissingApps", {claude, iTerm}, {iTerm}, {iTerm}},
                      LaunchRow{"SystemTerminalAsFallback", {claude}, {"com.apple.Terminal"}, {"com.apple.Terminal"}},
                      LaunchRow{"NothingLocatable", {claude}, {}, {}}),
    CaseName{});

} // namespace
} // namespace corvella::testing
