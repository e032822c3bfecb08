/*
 * Checks the pane that lists apps with their switches, first through its static listedApps, then
 * by clicking a shown pane. The store is the source of the list: tests change it, let the event
 * loop settle and read the rows back. Clicks on switches, pills and menus travel the other way, as
 * calls to the store's delegate, which the sample records as strings. The recorder leaves the
 * store alone unless a test sets onCall, so tests that need the controller's answer write it
 * there. Row pointers last only until the list is rebuilt, so they are looked up again after a
 * reorder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <set>

#include "SettingsTestSupport.h"

#include "ui/design/GlassSwitch.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/AppRow.h"
#include "ui/settings/CategoryFilterPill.h"
#include "ui/settings/TerminalsSettingsPane.h"

namespace corvella {
namespace {

using Calls = std::vector<std::string>;

// The custom flag is derived from the category, so a custom app can't be built here with the two
// disagreeing.
ManagedApp app(std::string name, std::string bundleID, AppCategory category = AppCategory::terminals)
{
    return ManagedApp{std::move(name), std::move(bundleID), category, category == AppCategory::custom};
}

std::vector<std::string> names(const std::vector<ManagedApp>& apps)
{
    std::vector<std::string> result;
    for (const ManagedApp& listed : apps) {
        result.push_back(listed.name);
    }
    return result;
}

TEST(TerminalsSettingsPaneListTest, RunningThenCheckedThenInstalledThenByNameIgnoringCase)
{
    CorvellaStore store;
    store.setAllTerminals({app("Warp", "warp"), app("iTerm", "iterm"), app("Ghostty", "ghostty"),
                           app("alacritty", "alacritty"), app("Enabled", "enabled"), app("Runner", "runner"),
                           app("Both", "both"), app("Installed", "installed"), app("ALACRITTY", "upper")});
    // Runner is left out of the installed set and Enabled out of the running one, so each rank has
    // to count by itself.
    store.setRunningBundleIDs({"runner", "both"});
    store.setEnabledBundleIDs({"enabled", "both"});
    store.setInstalledBundleIDs({"installed"});

    // Both and Runner lead because they run, and Enabled precedes Installed because checked
    // outranks installed. The other five have no state and go by name. Comparing bytes would put
    // ALACRITTY before alacritty and Warp before iTerm; ignoring case the first two tie and keep
    // the order in which they were stored.
    const std::vector<std::string> expected{"Both",      "Runner",  "Enabled", "Installed", "alacritty",
                                            "ALACRITTY", "Ghostty", "iTerm",   "Warp"};
    EXPECT_EQ(names(TerminalsSettingsPane::listedApps(store, std::nullopt)), expected);

    // The stored set orders the list whatever the scope.
    store.setAppScopeMode(AppScopeMode::allVisible);
    EXPECT_EQ(names(TerminalsSettingsPane::listedApps(store, std::nullopt)), expected);
}

TEST(TerminalsSettingsPaneListTest, ACategoryKeepsOnlyItsApps)
{
    CorvellaStore store;
    for (AppCategory category : allAppCategories()) {
        // Names the category in a failure message, which the loop alone would not show.
        SCOPED_TRACE(std::string(rawValue(category)));
        const std::vector<ManagedApp> listed = TerminalsSettingsPane::listedApps(store, category);
        // A fresh store has no custom apps, so that category is the one expected to be empty. For
        // the others this also proves that the loop below has something to check.
        EXPECT_EQ(listed.empty(), category == AppCategory::custom);
        for (const ManagedApp& entry : listed) {
            EXPECT_EQ(entry.category, category);
        }
    }
    EXPECT_EQ(TerminalsSettingsPane::listedApps(store, std::nullopt).size(), store.allTerminals().size());
}

// Members are built in the order declared and destroyed in reverse: animations are off before the
// pane exists, and the pane goes before the store it refers to.
class TerminalsSettingsPaneTest : public ::testing::Test {
protected:
    TerminalsSettingsPaneTest() { test::showPane(pane); }

    // Looks the row up anew on each call, because a rebuilt list has new row objects. An unknown
    // ID records a failure and returns null, so a test that uses the result directly relies on the
    // sample having that app.
    AppRow* rowFor(const std::string& bundleID) const
    {
        for (AppRow* row : pane.rows()) {
            if (row->app().bundleID == bundleID) {
                return row;
            }
        }
        ADD_FAILURE() << "no row for " << bundleID;
        return nullptr;
    }

    // The store holds the custom apps and the full list separately, so the app has to go into
    // both. The full list is extended as a copy and set back, which keeps the catalogue's apps in
    // it.
    void addCustomApp(const ManagedApp& custom)
    {
        std::vector<ManagedApp> all = store.allTerminals();
        all.push_back(custom);
        store.setCustomApps({custom});
        store.setAllTerminals(all);
        test::settle();
    }

    test::AnimationsOff animationsOff;
    test::SampleStore sample;
    CorvellaStore& store = *sample.store;
    TerminalsSettingsPane pane{store, ColorScheme::dark};
};

TEST_F(TerminalsSettingsPaneTest, BadgesAndDimmingFollowTheApp)
{
    // Ghostty runs and is installed; Warp is neither, nor enabled.
    EXPECT_EQ(rowFor("com.mitchellh.ghostty")->statusText(), QStringLiteral("Running"));
    // Ghostty above is installed too but shows Running: the badge names only the stronger state.
    EXPECT_EQ(rowFor("com.apple.Safari")->statusText(), QStringLiteral("Installed"));
    AppRow* warp = rowFor("dev.warp.Warp-Stable");
    EXPECT_EQ(warp->statusText(), QString());
    EXPECT_DOUBLE_EQ(warp->iconOpacity(), 0.42);
    EXPECT_FALSE(warp->glassSwitch().isOn());
    // Apps of the catalogue can't be removed, so their rows have no trash button at all, not a
    // disabled one.
    EXPECT_EQ(warp->removeButton(), nullptr);
    EXPECT_EQ(rowFor("com.anthropic.claudefordesktop")->categoryText(), QStringLiteral("AI"));
    EXPECT_DOUBLE_EQ(rowFor("com.apple.Terminal")->iconOpacity(), 1.0);
}

TEST_F(TerminalsSettingsPaneTest, TheCategoryPillsFilterTheList)
{
    const std::vector<CategoryFilterPill*>& pills = pane.categoryPills();
    // An assertion that ends the test, since the indexes up to 5 below would otherwise read past
    // the end.
    ASSERT_EQ(pills.size(), 6u);
    EXPECT_EQ(pills[2]->text(), QStringLiteral("AI"));

    test::clickCenter(*pills[2]);
    test::settle();
    EXPECT_TRUE(pills[2]->isSelected());
    EXPECT_FALSE(pills[0]->isSelected());
    EXPECT_EQ(pane.rows().size(), ManagedApp::aiAgents().size());
    test::clickCenter(*pills[5]);
    test::settle();
    // The sample has no app in the last pill's category; an empty list is a valid result and does
    // not fall back to showing everything.
    EXPECT_TRUE(pane.rows().empty());
    test::clickCenter(*pills[0]);
    test::settle();
    EXPECT_EQ(pane.rows().size(), store.allTerminals().size());
    // The filter is the pane's own state: three clicks on pills and nothing sent to the delegate.
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

TEST_F(TerminalsSettingsPaneTest, SwitchesToggleCheckedAppsOrLeaveTheAllAppsScope)
{
    // In the scope of selected apps a switch toggles its own app. The recorder does not change the
    // store, so the row stays where it is.
    test::clickCenter(rowFor("com.apple.Terminal")->glassSwitch());
    EXPECT_TRUE(pane.showsQuickStacks());

    AppRow* warp = rowFor("dev.warp.Warp-Stable");
    store.setAppScopeMode(AppScopeMode::allVisible);
    test::settle();
    EXPECT_EQ(rowFor("dev.warp.Warp-Stable"), warp) << "the order did not change: rows are updated in place";
    // Warp is not checked, yet its switch is on, because this scope takes in every app.
    EXPECT_TRUE(warp->glassSwitch().isOn());
    EXPECT_FALSE(pane.showsQuickStacks());
    EXPECT_EQ(pane.scopeDescription(), QStringLiteral("Arranges every standard regular window on your active workspace."));
    // Turning one app off has no meaning while all are arranged, so the click asks for the
    // selected scope instead of toggling Warp.
    test::clickCenter(warp->glassSwitch());

    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerToggleTerminal(com.apple.Terminal)", "triggerSetAppScopeMode(selected)"}));
}

TEST_F(TerminalsSettingsPaneTest, ScopeSegmentsAndQuickStacksSendTheirChoice)
{
    // The first click picks the scope already in force and is sent all the same.
    test::clickSegment(pane.scopePicker(), 0, 2);
    test::clickSegment(pane.scopePicker(), 1, 2);
    for (PlainButton* pill : pane.presetPills()) {
        test::clickCenter(*pill);
    }

    EXPECT_EQ(sample.delegate.calls,
              (Calls{"triggerSetAppScopeMode(selected)", "triggerSetAppScopeMode(allVisible)",
                     "triggerApplyAppPreset(terminalsOnly)", "triggerApplyAppPreset(aiAndCode)",
                     "triggerApplyAppPreset(fullDevStack)"}));
}

TEST_F(TerminalsSettingsPaneTest, TheRunningAppMenuListsUncataloguedAppsByName)
{
    EXPECT_TRUE(pane.runningAppButton().isHidden());
    store.setRunningUncatalogedApps({app("R&D Console", "com.example.rd", AppCategory::custom),
                                     app("Zed Preview", "dev.zed.preview", AppCategory::custom)});
    // Read without settling first: the button's visibility follows the store at once. It must be
    // visible for the click below to reach it.
    ASSERT_FALSE(pane.runningAppButton().isHidden());

    test::clickCenter(pane.runningAppButton());
    QMenu* menu = pane.runningAppMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    // Qt takes an ampersand in an action's text as a shortcut mark, and iconText strips it.
    // Without doubling it in the menu text, this would read "RD Console".
    EXPECT_EQ(menu->actions()[0]->iconText(), QStringLiteral("R&D Console"));
    menu->actions()[0]->trigger();

    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerAddRunningApp(R&D Console, com.example.rd)"}));
    store.setRunningUncatalogedApps({});
    EXPECT_TRUE(pane.runningAppButton().isHidden());
}

// The controller removes the app while the trash button's click is under
// way; the row goes only after the click has returned.
TEST_F(TerminalsSettingsPaneTest, TheTrashButtonRemovesItsOwnRow)
{
    addCustomApp(app("Scratch", "com.example.scratch", AppCategory::custom));
    AppRow* custom = rowFor("com.example.scratch");
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(custom->removeButton(), nullptr);
    EXPECT_EQ(custom->removeButton()->toolTip(), QStringLiteral("Remove custom app"));
    // Becomes null when the row is destroyed, which the plain pointer could not tell.
    QPointer<AppRow> alive(custom);
    // Plays the controller's part and runs inside the click, so the list changes while the
    // button's handler is still on the stack.
    sample.delegate.onCall = [this](const std::string&) {
        store.setCustomApps({});
        store.setAllTerminals(ManagedApp::catalog());
    };

    test::clickCenter(*custom->removeButton());
    // The row's removal is put off until the event loop runs, so the checks on it have to wait for
    // this.
    test::settle();

    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerRemoveCustomTerminalApp(com.example.scratch)"}));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(pane.rows().size(), ManagedApp::catalog().size());
}

// Checking an app moves it up the list: its row, whose switch is still in
// its click, is rebuilt only after the click.
TEST_F(TerminalsSettingsPaneTest, ASwitchThatReordersTheListOutlivesItsClick)
{
    AppRow* warp = rowFor("dev.warp.Warp-Stable");
    // Taken before the click, as the old row can't be searched for once the list has been rebuilt.
    const std::size_t before =
        std::size_t(std::find(pane.rows().begin(), pane.rows().end(), warp) - pane.rows().begin());
    // Warp goes from the apps ranked by name alone to the checked ones, which is what moves its
    // row up.
    sample.delegate.onCall = [this](const std::string&) {
        std::set<std::string> enabled = store.enabledBundleIDs();
        enabled.insert("dev.warp.Warp-Stable");
        store.setEnabledBundleIDs(enabled);
    };

    test::clickCenter(warp->glassSwitch());
    test::settle();

    // A fresh lookup: the earlier pointer may belong to a row that is gone.
    AppRow* moved = rowFor("dev.warp.Warp-Stable");
    const std::size_t after =
        std::size_t(std::find(pane.rows().begin(), pane.rows().end(), moved) - pane.rows().begin());
    EXPECT_LT(after, before);
    EXPECT_TRUE(moved->glassSwitch().isOn());
    EXPECT_EQ(sample.delegate.calls, (Calls{"triggerToggleTerminal(dev.warp.Warp-Stable)"}));
}

TEST_F(TerminalsSettingsPaneTest, WithoutADelegateOnlyTheFilterWorks)
{
    // The recorder still exists but is detached, so the clicks below have nowhere to go. Getting
    // through them without a crash is the main point; the empty call list shows that none took
    // another way to it.
    store.setDelegate(nullptr);
    store.setRunningUncatalogedApps({app("Zed Preview", "dev.zed.preview", AppCategory::custom)});

    test::clickCenter(pane.browseButton());
    test::clickCenter(*pane.presetPills()[0]);
    test::clickCenter(rowFor("com.apple.Terminal")->glassSwitch());
    test::clickCenter(pane.runningAppButton());
    pane.runningAppMenu()->actions()[0]->trigger();
    // The filter needs no delegate, so this one click must still take effect.
    test::clickCenter(*pane.categoryPills()[1]);

    EXPECT_EQ(pane.selectedCategory(), AppCategory::terminals);
    EXPECT_EQ(sample.delegate.calls, Calls{});
}

} // namespace
} // namespace corvella
