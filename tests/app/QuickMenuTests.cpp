/*
 * Drives the controller through its status item and checks the quick menu it hands over. A test
 * sets defaults and simulated desktop state, launches, opens the menu with a click, then either
 * compares the entries as text or runs an entry's action and looks at the store, the defaults and
 * the recording windows. Every menu shown is appended to statusItem.menus, and the tests read the
 * latest one. Work started by a command is run by finishWork(), so results that depend on it are
 * checked after that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;

// A readable form of one entry: its title (a separator as "---"), a check
// mark as "[x] ", a key as " <Mods+Key>", hidden entries in parentheses.
std::string describe(const QuickMenuItem& item)
{
    // Separators return before the other fields are looked at, so a hidden separator would also
    // read "---".
    if (item.kind == QuickMenuItem::Kind::separator) {
        return "---";
    }
    std::string text = (item.checked ? "[x] " : "") + item.title;
    if (item.keyEquivalent) {
        text += " <" + *item.keyEquivalent + ">";
    }
    // The parentheses go round the finished text, so a hidden entry still shows its check mark and
    // key inside them.
    return item.visible ? text : "(" + text + ")";
}

// Only the top level is described; tests fetch a submenu through entry() and describe it
// separately.
std::vector<std::string> describe(const QuickMenuModel& items)
{
    std::vector<std::string> texts;
    for (const auto& item : items) {
        texts.push_back(describe(item));
    }
    return texts;
}

// Launched, settled, with automatic tiling off and one Terminal window.
class QuickMenuTest : public ControllerTest {
protected:
    void SetUp() override
    {
        markOnboarded();
        defaults.set("AutomaticTiling", false);
        pid = addTerminal();
        addWindow(pid);
    }

    // Kept out of SetUp() so that a test can first write defaults or change the desktop and have
    // the controller find them at launch.
    void launchAndSettle()
    {
        launch();
        finishWork();
    }

    // Opens the menu with a right click and returns what the status item got.
    const QuickMenuModel& openMenu()
    {
        statusItem.onClick(StatusItemClick{.button = StatusItemButton::right});
        // Static, so that a reference can be returned even when the click brought up no menu.
        static const QuickMenuModel none;
        // The reference points into a growing vector: the next opening may reallocate it. Use the
        // result before opening again, or copy it.
        return statusItem.menus.empty() ? none : statusItem.menus.back();
    }

    // The entry with that title, at the top or in a submenu.
    static const QuickMenuItem& entry(const QuickMenuModel& menu, const std::string& title)
    {
        // The first match in menu order wins, with an entry tested before its children. Titles are
        // compared whole, so "8 pt" finds the choice in the submenu and not "Gap: 8 pt".
        for (const auto& item : menu) {
            if (item.title == title) {
                return item;
            }
            for (const auto& child : item.submenu) {
                if (child.title == title) {
                    return child;
                }
            }
        }
        // ADD_FAILURE marks the test as failed but lets it run on, so there must be something that
        // outlives the call to return.
        static const QuickMenuItem missing{.title = "(missing)"};
        ADD_FAILURE() << "no entry " << title;
        return missing;
    }

    static void choose(const QuickMenuModel& menu, const std::string& title)
    {
        const auto& item = entry(menu, title);
        // A fatal assertion leaves only this function: the action is not called, but the calling
        // test continues.
        ASSERT_TRUE(item.action) << title;
        item.action();
    }

    // Set in SetUp(); a test can pass it to addWindow() to give the same application another
    // window.
    std::int32_t pid = 0;
};

TEST_F(QuickMenuTest, TheDefaultMenuListsEveryItemInOrder)
{
    launchAndSettle();

    const auto& menu = openMenu();

    // Hidden entries stay in the model, so positions do not shift with the state. Other tests rely
    // on these indices: 0 tile, 1 zoom, 4 undo, 6 automatic retiling, 8 gap, 11 window manager
    // check, 15 login item, 18 entries in all.
    EXPECT_THAT(describe(menu),
                ElementsAre("Tile Managed Windows <Ctrl+Alt+6>", "Zoom Active Window <Ctrl+Alt+Z>",
                            "Promote Active to Slot 1 <Ctrl+Alt+1>", "Rotate Slots <Ctrl+Alt+R>", "(Undo Last Tile)",
                            "---", "Automatically Retile", "Layout: Adaptive Grid", "Gap: 8 pt", "Dashboard Mode",
                            "---", "(Check for Window Manager)", "Settings… <Ctrl+,>", "Check for Updates…",
                            "Welcome Guide…", "Launch at Login", "---", "Quit Corvella <Ctrl+Q>"));
    EXPECT_THAT(describe(entry(menu, "Layout: Adaptive Grid").submenu),
                ElementsAre("[x] Adaptive Grid", "Grid (3×2)", "Grid (2×2)", "Main + Stack"));
    EXPECT_THAT(describe(entry(menu, "Gap: 8 pt").submenu), ElementsAre("0 pt", "4 pt", "[x] 8 pt", "12 pt"));
    EXPECT_THAT(describe(entry(menu, "Dashboard Mode").submenu), ElementsAre("[x] Compact", "Bento"));
}

TEST_F(QuickMenuTest, OpeningClosesTheDashboardAndSynchronisesTheStoreFirst)
{
    launchAndSettle();
    // A click with default values opens the dashboard, which the right or Control click below has
    // to close again.
    statusItem.onClick(StatusItemClick{});
    ASSERT_TRUE(popover.isOpen());
    defaults.set("ShowMenuBarCount", false);  // a change the store has not seen yet

    // Control held with the default button asks for the menu just as the right button does.
    statusItem.onClick(StatusItemClick{.control = true});

    EXPECT_FALSE(popover.isOpen());
    EXPECT_FALSE(store.showMenuBarCount());
    // The first click must not have shown a menu, so one is recorded and not two.
    EXPECT_EQ(statusItem.menus.size(), 1u);
}

TEST_F(QuickMenuTest, ItemsFollowTheStateAtEachOpening)
{
    defaults.set("PopoverViewMode", std::string("bento"));
    desktop->setLoginItemStatus(LoginItemStatus::enabled);
    launchAndSettle();
    // These two change after the launch has settled, so the menu shows them only if it is built
    // from the state at opening.
    desktop->setTrusted(false);
    defaults.set("AutomaticTiling", true);

    // Holds copies of the texts, which stay valid when the menu is opened again below.
    const auto untrusted = describe(openMenu());
    EXPECT_EQ(untrusted[6], "[x] Automatically Retile");
    EXPECT_EQ(untrusted[11], "Check for Window Manager");
    EXPECT_EQ(untrusted[15], "[x] Launch at Login");
    // Looks at the menu already recorded instead of opening a second one.
    EXPECT_THAT(describe(entry(statusItem.menus.back(), "Dashboard Mode").submenu),
                ElementsAre("Compact", "[x] Bento"));

    desktop->setTrusted(true);
    defaults.set("AutomaticTiling", false);
    // The tiling is finished before the zoom is asked for, so that the zoom acts on a tiled window
    // and there is a tile to undo.
    controller->tileNow(true);
    finishWork();
    controller->toggleZoom(std::nullopt, true);
    finishWork();

    const auto zoomed = describe(openMenu());
    EXPECT_EQ(zoomed[1], "Restore Zoomed Window <Ctrl+Alt+Z>");
    EXPECT_EQ(zoomed[4], "Undo Last Tile");
    EXPECT_EQ(zoomed[6], "Automatically Retile");
    EXPECT_EQ(zoomed[11], "(Check for Window Manager)");
}

TEST_F(QuickMenuTest, TheLayoutItemsShowTheActiveDisplaysProfile)
{
    // The profile is stored under this key, which has to be the one the active display is looked
    // up by. Its gap of 4 differs from the 8 shown by default, so the title tells which of the two
    // was used.
    const std::string key = "37D8832A-2D66-02CA-B9F7-8F30A301B230";
    const std::string profile = R"({"preset": "grid2x2", "gap": 4, "mainRatio": 0.55})";
    // The raw pieces join to {"profiles": {"<key>": <profile>}}; the quotes round the key come
    // from the pieces on either side of it.
    defaults.set("DisplayProfilesData", SettingsData{R"({"profiles": {")" + key + R"(": )" + profile + "}}"});
    launchAndSettle();

    const auto& menu = openMenu();

    EXPECT_THAT(describe(entry(menu, "Layout: Grid (2×2)").submenu),
                ElementsAre("Adaptive Grid", "Grid (3×2)", "[x] Grid (2×2)", "Main + Stack"));
    EXPECT_THAT(describe(entry(menu, "Gap: 4 pt").submenu), ElementsAre("0 pt", "[x] 4 pt", "8 pt", "12 pt"));
}

// One stored gap with the title and submenu expected for it; name becomes part of the test's name.
struct GapRow {
    std::string name;
    double gap;
    std::string title;
    std::vector<std::string> choices;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its bytes.
void PrintTo(const GapRow& row, std::ostream* out) { *out << row.name; }

// QuickMenuTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class GapTitle : public QuickMenuTest, public ::testing::WithParamInterface<GapRow> {};

// The title and the check mark follow different rules. 11.6 is cut to "Gap: 11 pt" yet checks 12
// pt, while 6.5 reads "Gap: 6 pt" and, like 10, is too far from every choice to check one.
TEST_P(GapTitle, TruncatesTheGapAndChecksTheNearestChoice)
{
    const GapRow& row = GetParam();
    defaults.set("GapSize", row.gap);
    launchAndSettle();

    const auto& menu = openMenu();

    // Fatal, since the index 8 below is valid only in a menu of the expected size.
    ASSERT_EQ(menu.size(), 18u);
    EXPECT_EQ(menu[8].title, row.title);
    EXPECT_EQ(describe(menu[8].submenu), row.choices);
}

// The last two rows guard the conversion to an integer, which C++ leaves undefined for values that
// do not fit. NaN has to read as 0 and infinity as the largest signed 64-bit number, and neither
// checks a choice.
INSTANTIATE_TEST_SUITE_P(
    Controller, GapTitle,
    ::testing::Values(GapRow{"Eight", 8, "Gap: 8 pt", {"0 pt", "4 pt", "[x] 8 pt", "12 pt"}},
                      GapRow{"SixAndAHalf", 6.5, "Gap: 6 pt", {"0 pt", "4 pt", "8 pt", "12 pt"}},
                      GapRow{"JustUnderTwelve", 11.6, "Gap: 11 pt", {"0 pt", "4 pt", "8 pt", "[x] 12 pt"}},
                      GapRow{"Ten", 10, "Gap: 10 pt", {"0 pt", "4 pt", "8 pt", "12 pt"}},
                      GapRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "Gap: 0 pt",
                             {"0 pt", "4 pt", "8 pt", "12 pt"}},
                      GapRow{"Infinite", std::numeric_limits<double>::infinity(), "Gap: 9223372036854775807 pt",
                             {"0 pt", "4 pt", "8 pt", "12 pt"}}),
    CaseName{});

struct KeyRow {
    std::string name;
    std::optional<KeyCombo> binding;  // of the tile action; none: unbound
    // Makes the desktop refuse the key, and is also the expected answer to whether the store lists
    // a conflict for the tile action.
    bool refused;
    std::string item;
};

void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

class KeyEquivalent : public QuickMenuTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyEquivalent, ShowsTheGrabbedModifiersOfARegisteredBindingOnly)
{
    const KeyRow& row = GetParam();
    launchAndSettle();
    // The refusal is set up before the binding is, because setting the shortcut is what tries to
    // register it.
    if (row.binding && row.refused) {
        desktop->refuseHotKey(row.binding->keyCode, row.binding->carbonModifiers);
    }
    if (row.binding) {
        controller->triggerSetShortcut(HotKeyAction::tile, *row.binding);
    } else {
        // The launch gives the action a default binding, so the unbound case has to clear it.
        controller->triggerClearShortcut(HotKeyAction::tile);
    }

    EXPECT_EQ(store.shortcutConflicts().contains(HotKeyAction::tile), row.refused);
    EXPECT_EQ(describe(openMenu()[0]), row.item);
}

constexpr std::uint32_t controlOption = KeyCombo::controlMask | KeyCombo::optionMask;

// The modifiers are written in a fixed order: Command with Shift gives "<Shift+Super+T>". A
// refused binding loses its key text but keeps its title. Key code 96 registers without a conflict
// and still shows no key, as it has no label to show.
INSTANTIATE_TEST_SUITE_P(
    Controller, KeyEquivalent,
    ::testing::Values(
        KeyRow{"ControlOptionSix", KeyCombo{22, controlOption}, false, "Tile Managed Windows <Ctrl+Alt+6>"},
        KeyRow{"CommandIsShownAsSuper", KeyCombo{17, KeyCombo::cmdMask | KeyCombo::shiftMask}, false,
               "Tile Managed Windows <Shift+Super+T>"},
        KeyRow{"Space", KeyCombo{49, KeyCombo::optionMask}, false, "Tile Managed Windows <Alt+Space>"},
        KeyRow{"Return", KeyCombo{36, controlOption}, false, "Tile Managed Windows <Ctrl+Alt+Return>"},
        KeyRow{"RefusedRegistration", KeyCombo{17, controlOption}, true, "Tile Managed Windows"},
        KeyRow{"Unbound", std::nullopt, false, "Tile Managed Windows"},
        KeyRow{"KeyWithoutAOneCharacterLabel", KeyCombo{96, controlOption}, false, "Tile Managed Windows"}),
    CaseName{});

// The menu is opened anew for each choice, because titles follow the state: after the zoom, "Zoom
// Active Window" has become "Restore Zoomed Window". The steps build on each other, so their order
// matters.
TEST_F(QuickMenuTest, TheItemsCallTheControllersCommands)
{
    launchAndSettle();

    choose(openMenu(), "Tile Managed Windows");
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Tiled 1 window");

    choose(openMenu(), "Zoom Active Window");
    finishWork();
    EXPECT_TRUE(store.zoomedWindowID());
    choose(openMenu(), "Restore Zoomed Window");
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Restored zoomed window");

    choose(openMenu(), "Undo Last Tile");
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Restored 1 window");

    choose(openMenu(), "Grid (3×2)");
    // Checked without finishWork(): choosing a layout, gap or view mode takes effect at once.
    EXPECT_EQ(defaults.text("LayoutPreset"), "grid3x2");
    choose(openMenu(), "12 pt");
    EXPECT_EQ(store.gapSize(), 12);
    choose(openMenu(), "Bento");
    EXPECT_EQ(defaults.text("PopoverViewMode"), "bento");
    // SetUp() stored false, so one choice turns it to true.
    choose(openMenu(), "Automatically Retile");
    EXPECT_EQ(defaults.boolean("AutomaticTiling"), true);
    finishWork();

    choose(openMenu(), "Settings…");
    choose(openMenu(), "Check for Updates…");
    // "Settings…" names no tab, whereas the update check opens the general one.
    EXPECT_THAT(settingsWindow.shownTabs, ElementsAre(std::nullopt, SettingsTab::general));
    choose(openMenu(), "Welcome Guide…");
    EXPECT_THAT(onboarding.shownSteps, ElementsAre(0));
    choose(openMenu(), "Quit Corvella");
    EXPECT_EQ(quitRequests, 1);
}

TEST_F(QuickMenuTest, TheRotateAndPromoteItemsRetileWithTheirToasts)
{
    // With a second window there are two slots whose windows can change places.
    addWindow(pid, {500, 400, 800, 600});
    launchAndSettle();
    controller->tileNow(true);
    finishWork();
    // Drops whatever the first tiling showed, so the count below covers the two chosen items
    // alone.
    overlay.toasts.clear();

    choose(openMenu(), "Rotate Slots");
    finishWork();
    choose(openMenu(), "Promote Active to Slot 1");
    finishWork();

    ASSERT_EQ(overlay.toasts.size(), 2u);
    EXPECT_EQ(overlay.toasts[0].message.title, "Rotated Clockwise");
    EXPECT_EQ(overlay.toasts[1].message.title, "Promoted to Slot 1");
}

TEST_F(QuickMenuTest, TheLoginItemToggleReadsTheStatusWhenChosen)
{
    launchAndSettle();
    // A copy, taken while the login item was not yet enabled.
    const auto menu = openMenu();
    desktop->setLoginItemStatus(LoginItemStatus::enabled);  // changed while the menu was open

    choose(menu, "Launch at Login");

    // Enabled at the time of choosing means unregister. Had the action used the state from the
    // opening, it would have registered instead.
    EXPECT_EQ(desktop->callCount(SimCallKind::loginItemUnregistration), 1u);
    EXPECT_EQ(desktop->callCount(SimCallKind::loginItemRegistration), 0u);
}

TEST_F(QuickMenuTest, AnItemChosenAfterTheControllerWentDoesNothing)
{
    launchAndSettle();
    const auto menu = openMenu();
    // Destroys the controller while the copied menu still holds its actions, so an action must
    // find out that its controller is gone before using it.
    controller.reset();

    choose(menu, "Quit Corvella");

    EXPECT_EQ(quitRequests, 0);
}

} // namespace
} // namespace corvella::testing
