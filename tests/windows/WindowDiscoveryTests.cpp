// Window discovery on the simulated desktop: which applications a scope
// manages and which of their windows are listed.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "windows/TerminalWindows.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the input order, so comparisons with the result check order as well as membership.
std::vector<std::uint32_t> idsOf(const std::vector<VisibleWindow>& windows)
{
    std::vector<std::uint32_t> ids;
    for (const auto& window : windows) {
        ids.push_back(window.id);
    }
    return ids;
}

std::vector<std::int32_t> pidsOf(const std::vector<RunningApplication>& applications)
{
    std::vector<std::int32_t> pids;
    for (const auto& application : applications) {
        pids.push_back(application.pid);
    }
    return pids;
}

// One window's list entry and whether discovery lists it.
struct EntryCase {
    const char* name;
    Rect frame;
    std::optional<std::int32_t> layer;
    std::optional<double> alpha;
    bool listed;
};

class DiscoveryFilter : public DesktopTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DiscoveryFilter, ListsOnlyLargeOpaqueNormalLayerWindows)
{
    const EntryCase& entry = GetParam();
    const auto pid = addApp("org.alacritty");
    const auto number = desktop->addWindow(
        {.pid = pid, .frame = entry.frame, .layer = entry.layer, .alpha = entry.alpha});

    const auto windows = TerminalWindows::visible(services, AppScopeMode::selected, {"org.alacritty"});

    if (entry.listed) {
        // Some App is the name an application has when addApp is given only an identifier. The
        // frame must come through unchanged.
        EXPECT_THAT(windows, ElementsAre(VisibleWindow{number, pid, "org.alacritty", "Some App", entry.frame}));
    } else {
        EXPECT_THAT(windows, IsEmpty());
    }
}

// The minimum of 160 by 100 is inclusive, and 159.5 shows that fractions are not rounded up. A
// missing alpha counts as visible, as does 0.2, and only 0.0 drops the window. A missing layer is
// treated the other way: only an explicit 0 is listed, so an absent layer, 3 and -1 are all
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Entries, DiscoveryFilter,
    ::testing::Values(EntryCase{"exactlyMinimumSize", {10, 20, 160, 100}, 0, 1.0, true},
                      EntryCase{"oneTooNarrow", {10, 20, 159, 100}, 0, 1.0, false},
                      EntryCase{"oneTooShort", {10, 20, 160, 99}, 0, 1.0, false},
                      EntryCase{"fractionallyTooNarrow", {10, 20, 159.5, 400}, 0, 1.0, false},
                      EntryCase{"noAlpha", {0, 0, 800, 600}, 0, std::nullopt, true},
                      EntryCase{"translucent", {0, 0, 800, 600}, 0, 0.2, true},
                      EntryCase{"transparent", {0, 0, 800, 600}, 0, 0.0, false},
                      EntryCase{"noLayer", {0, 0, 800, 600}, std::nullopt, 1.0, false},
                      EntryCase{"panelLayer", {0, 0, 800, 600}, 3, 1.0, false},
                      EntryCase{"negativeLayer", {0, 0, 800, 600}, -1, 1.0, false}),
    CaseName{});

// A list entry with one key missing.
struct MalformedCase {
    const char* name;
    bool ownerPid;
    bool windowNumber;
    bool bounds;
};

class MalformedEntry : public DesktopTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedEntry, IsSkipped)
{
    const MalformedCase& entry = GetParam();
    const auto pid = addApp("org.alacritty");
    // Puts a raw entry into the window list instead of adding a window, so that single keys can be
    // left out. Size, layer and alpha would all pass the filter, so only an absent key can keep
    // the entry out.
    desktop->addListEntry({.ownerPid = entry.ownerPid ? std::optional(pid) : std::nullopt,
                           .layer = 0,
                           .alpha = 1.0,
                           .windowNumber = entry.windowNumber ? std::optional(900u) : std::nullopt,
                           .bounds = entry.bounds ? std::optional(Rect{0, 0, 800, 600}) : std::nullopt});

    const auto windows = TerminalWindows::visible(services, AppScopeMode::selected, {"org.alacritty"});

    // The complete row is the control: it must list 900, or the empty results of the other rows
    // would prove nothing.
    const bool complete = entry.ownerPid && entry.windowNumber && entry.bounds;
    EXPECT_EQ(idsOf(windows), complete ? std::vector<std::uint32_t>{900} : std::vector<std::uint32_t>{});
}

INSTANTIATE_TEST_SUITE_P(Entries, MalformedEntry,
                         ::testing::Values(MalformedCase{"complete", true, true, true},
                                           MalformedCase{"noOwner", false, true, true},
                                           MalformedCase{"noNumber", true, false, true},
                                           MalformedCase{"noBounds", true, true, false}),
                         CaseName{});

using Discovery = DesktopTest;

// The newest window is at the front. The two Terminal windows enclose the kitty one, and kitty is
// named first in the scope, so grouping by application or following the scope's order would give a
// different sequence.
TEST_F(Discovery, KeepsTheWindowServersFrontToBackOrder)
{
    const auto terminal = addApp("com.apple.Terminal");
    const auto kitty = addApp("net.kovidgoyal.kitty");
    const auto back = addWindow(terminal, {0, 0, 800, 600});
    const auto middle = addWindow(kitty, {100, 0, 800, 600});
    const auto front = addWindow(terminal, {200, 0, 800, 600});

    const auto windows =
        TerminalWindows::visible(services, AppScopeMode::selected, {"net.kovidgoyal.kitty", "com.apple.Terminal"});

    EXPECT_THAT(idsOf(windows), ElementsAre(front, middle, back));
}

// There are two ways to have nobody to look for: the scope names an application that is not
// running, or it names none. Both end before the window list is asked for, so the count stays 0
// over the two calls.
TEST_F(Discovery, DoesNotAskTheWindowServerWithoutARunningOwner)
{
    addWindow(addApp("org.alacritty"), {0, 0, 800, 600});

    EXPECT_THAT(TerminalWindows::visible(services, AppScopeMode::selected, {"com.apple.Terminal"}), IsEmpty());
    EXPECT_THAT(TerminalWindows::visible(services, AppScopeMode::selected, {}), IsEmpty());
    EXPECT_EQ(desktop->callCount(SimCallKind::windowListQuery), 0u);
}

// One query shows that discovery got as far as the list and did not try again when none came back.
TEST_F(Discovery, MissingWindowListGivesNoWindows)
{
    addWindow(addApp("org.alacritty"), {0, 0, 800, 600});
    desktop->setWindowListAvailable(false);

    EXPECT_THAT(TerminalWindows::visible(services, AppScopeMode::selected, {"org.alacritty"}), IsEmpty());
    EXPECT_EQ(desktop->callCount(SimCallKind::windowListQuery), 1u);
}

// Each application lacks one more source than the one before: kitty has no workspace name and
// takes the catalogue's, and the editor has neither and gets the fixed App.
TEST_F(Discovery, NamesOwnersFromTheWorkspaceThenTheCatalogueThenApp)
{
    const auto named = addApp("org.alacritty", "My Terminal");
    const auto catalogued = addApp("net.kovidgoyal.kitty", std::nullopt);
    const auto unknown = addApp("org.example.editor", std::nullopt);
    addWindow(named, {0, 0, 800, 600});
    addWindow(catalogued, {0, 0, 800, 600});
    addWindow(unknown, {0, 0, 800, 600});

    const auto windows = TerminalWindows::visible(services, AppScopeMode::selected,
                                                  {"org.alacritty", "net.kovidgoyal.kitty", "org.example.editor"});

    ASSERT_EQ(windows.size(), 3u);
    // Front to back: the last added first.
    EXPECT_EQ(windows[0].appName, "App");
    EXPECT_EQ(windows[1].appName, "kitty");
    EXPECT_EQ(windows[2].appName, "My Terminal");
}

TEST_F(Discovery, SelectedScopeListsEveryInstanceOnceWhateverItsPolicy)
{
    const auto first = addApp("org.alacritty");
    const auto second = addApp("org.alacritty");
    const auto accessory = desktop->addApplication(
        {.bundleIdentifier = "com.apple.Terminal", .activationPolicy = ActivationPolicy::accessory});
    addWindow(first, {0, 0, 800, 600});
    addWindow(second, {0, 0, 800, 600});
    addWindow(accessory, {0, 0, 800, 600});
    // org.alacritty is named twice, yet its two processes must appear once each. The accessory
    // application shows that being named is enough in this scope, whereas the all-visible scope
    // would drop it.
    const std::vector<std::string> enabled{"org.alacritty", "com.apple.Terminal", "org.alacritty"};

    EXPECT_THAT(TerminalWindows::runningPIDs(services, AppScopeMode::selected, enabled),
                ElementsAre(first, second, accessory));
    const auto windows = TerminalWindows::visible(services, AppScopeMode::selected, enabled);
    EXPECT_EQ(windows.size(), 3u);
}

TEST_F(Discovery, AllVisibleScopeSkipsOurselvesSystemAppsAndNonRegularApps)
{
    const auto kept = addApp("org.example.editor");
    addApp("dev.corvella.Corvella");
    // Taken from the production list rather than copied, so a newly excluded identifier is covered
    // as soon as it is added there.
    for (const auto& system : TerminalWindows::excludedSystemBundleIDs()) {
        addApp(system);
    }
    desktop->addApplication({.bundleIdentifier = "org.example.tray", .activationPolicy = ActivationPolicy::accessory});
    desktop->addApplication(
        {.bundleIdentifier = "org.example.daemon", .activationPolicy = ActivationPolicy::prohibited});
    desktop->addApplication({.bundleIdentifier = std::nullopt, .name = "Anonymous"});
    // Every application gets a window of listable size, so one that is absent below was dropped
    // for what it is, not for having no window.
    for (const auto& application : platform.workspace->runningApplications()) {
        addWindow(application.pid, {0, 0, 800, 600});
    }

    EXPECT_THAT(pidsOf(TerminalWindows::runningRegularApps(services)), ElementsAre(kept));
    // In this scope the list of identifiers has no say: naming the tray application does not bring
    // it in, and the editor is listed without being named.
    const auto windows = TerminalWindows::visible(services, AppScopeMode::allVisible, {"org.example.tray"});
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].pid, kept);
}

// With another own identifier set, dev.corvella.Corvella is an application like others and stays,
// while org.example.self is left out. A fixed identifier in the filter would give the opposite
// result.
TEST_F(Discovery, AllVisibleScopeUsesTheWorkspacesOwnIdentifier)
{
    desktop->setOwnBundleIdentifier("org.example.self");
    const auto builtInIdentifier = addApp("dev.corvella.Corvella");
    addApp("org.example.self");

    EXPECT_THAT(pidsOf(TerminalWindows::runningRegularApps(services)), ElementsAre(builtInIdentifier));
}

// Being in front does not widen the scope. The frontmost application then has no window in the
// list, so frontmostWindowID falls back to the first one listed.
TEST_F(Discovery, WindowOutsideTheScopeIsNotListedEvenWhenFrontmost)
{
    const auto managed = addApp("org.alacritty");
    const auto other = addApp("org.example.editor");
    const auto managedWindow = addWindow(managed, {0, 0, 800, 600});
    addWindow(other, {0, 0, 800, 600});
    desktop->setFrontmost(other);

    const auto windows = TerminalWindows::visible(services, AppScopeMode::selected, {"org.alacritty"});

    EXPECT_THAT(idsOf(windows), ElementsAre(managedWindow));
    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, windows), managedWindow);
}

// The entries are made by hand and never added to the desktop, so the answer rests on the passed
// list and the frontmost application alone.
TEST_F(Discovery, FrontmostWindowIsTheFrontmostAppsFirstElseTheFirst)
{
    const auto a = addApp("org.alacritty");
    const auto b = addApp("net.kovidgoyal.kitty");
    const VisibleWindow first{11, a, "org.alacritty", "A", {0, 0, 800, 600}};
    const VisibleWindow second{12, b, "net.kovidgoyal.kitty", "B", {0, 0, 800, 600}};
    const VisibleWindow third{13, b, "net.kovidgoyal.kitty", "B", {0, 0, 800, 600}};

    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, {first, second, third}), 11u);  // none frontmost
    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, {}), std::nullopt);
    desktop->setFrontmost(b);
    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, {first, second, third}), 12u);
    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, {}), std::nullopt);
    desktop->setFrontmost(addApp("org.example.editor"));
    // The new frontmost application owns none of the entries, so the first in the list is taken,
    // which is 13 here and not the lowest number.
    EXPECT_EQ(TerminalWindows::frontmostWindowID(services, {third, first}), 13u);
}

} // namespace
} // namespace corvella::testing
