/*
 * Exercises the dashboard's card of managed apps in its two forms, the pill strip of the compact
 * mode and the checklist of the bento mode. Tests fill the shared store, build a view from it,
 * then read the card back or click it. A click ends in a call recorded by the delegate, and the
 * whole list of calls is compared, so an extra call fails as well as a missing one. A view that
 * already exists follows the store only after settle(), which therefore stands between a store
 * change and the next look at the card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DashboardTestSupport.h"
#include "ui/dashboard/ManagedAppParts.h"
#include "ui/dashboard/ManagedAppsHeaderRow.h"
#include "ui/dashboard/TerminalChecklistCard.h"
#include "ui/dashboard/TerminalPillStripCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

class ManagedApps : public DashboardTest {
protected:
    // cardIn looks the card up by its type, so the view must already show the compact mode;
    // checklistOf needs the bento mode in the same way.
    TerminalPillStripCard& pillStripOf(const CorvellaDashboardView& view)
    {
        return cardIn<TerminalPillStripCard>(view.body().managedApps());
    }

    TerminalChecklistCard& checklistOf(const CorvellaDashboardView& view)
    {
        return cardIn<TerminalChecklistCard>(view.body().managedApps());
    }

    // The first four of the store's available apps, by bundle identifier.
    std::vector<std::string> firstFour() const
    {
        // Reads the store at the moment of the call, so after a store change it gives the new
        // expectation and not the one the test began with. With fewer than four apps it gives them
        // all.
        std::vector<std::string> ids;
        for (const ManagedApp& app : store->availableTerminals()) {
            if (ids.size() < 4) {
                ids.push_back(app.bundleID);
            }
        }
        return ids;
    }

    // Serves pills and checklist rows alike, since both offer app(). The order is kept, so
    // comparing the result also checks the sorting.
    template <typename Row> static std::vector<std::string> idsOf(const std::vector<Row*>& rows)
    {
        std::vector<std::string> ids;
        for (const Row* row : rows) {
            ids.push_back(row->app().bundleID);
        }
        return ids;
    }
};

TEST_F(ManagedApps, BothCardsShowTheFirstFourAvailableAppsInOrder)
{
    // With four apps or fewer, the cut to four would go untested.
    ASSERT_GT(store->availableTerminals().size(), 4u);
    const auto compact = makeView();
    EXPECT_EQ(idsOf(pillStripOf(*compact).pills()), firstFour());

    // The same view is kept: changing the mode swaps the card inside it.
    store->setViewMode(PopoverViewMode::bento);
    settle();
    EXPECT_EQ(idsOf(checklistOf(*compact).rows()), firstFour());

    // shownApps cuts but does not pad: no apps give none, and two come back unchanged.
    EXPECT_EQ(ManagedAppParts::shownApps({}).size(), 0u);
    const std::vector<ManagedApp> available = store->availableTerminals();
    const std::vector<ManagedApp> two(available.begin(), available.begin() + 2);
    EXPECT_EQ(ManagedAppParts::shownApps(two), two);
}

TEST_F(ManagedApps, APillShowsWhetherItsAppIsManagedAndRunningAndTogglesIt)
{
    const std::string ghostty = "com.mitchellh.ghostty";
    // Each app has just one of the two states, Terminal enabled and Ghostty running, so a pill
    // that mixed up the two flags would fail below.
    store->setInstalledBundleIDs({ghostty, "com.apple.Terminal"});
    store->setRunningBundleIDs({ghostty});
    store->setEnabledBundleIDs({"com.apple.Terminal"});
    const auto view = makeView();
    const std::vector<TerminalPill*> pills = pillStripOf(*view).pills();
    ASSERT_GE(pills.size(), 2u);
    // Enabled comes before running only.
    EXPECT_EQ(pills[0]->app().bundleID, "com.apple.Terminal");
    EXPECT_TRUE(pills[0]->isEnabledApp());
    EXPECT_FALSE(pills[0]->isRunning());
    EXPECT_EQ(pills[0]->toolTip().toStdString(), "Tiling Terminal (click to exclude)");
    EXPECT_EQ(pills[1]->app().bundleID, ghostty);
    EXPECT_FALSE(pills[1]->isEnabledApp());
    EXPECT_TRUE(pills[1]->isRunning());
    EXPECT_EQ(pills[1]->toolTip().toStdString(), "Click to include Ghostty");

    clickCentre(*pills[1]);
    clickCentre(*pills[0]);
    EXPECT_EQ(delegate.calls,
              (Calls{"triggerToggleTerminal(com.mitchellh.ghostty)", "triggerToggleTerminal(com.apple.Terminal)"}));
}

TEST_F(ManagedApps, TheAllAppsScopeReplacesThePillsByTheSummaryAndBack)
{
    const auto view = makeView();
    TerminalPillStripCard& card = pillStripOf(*view);
    EXPECT_TRUE(card.summary().isHidden());
    EXPECT_EQ(card.header().scopeButton().text(), QStringLiteral("Selected"));
    EXPECT_EQ(card.header().scopeButton().toolTip(),
              QStringLiteral("Click to switch between Selected Apps and All Open Regular Apps"));

    store->setAppScopeMode(AppScopeMode::allVisible);
    settle();
    EXPECT_FALSE(card.summary().isHidden());
    EXPECT_TRUE(card.pills().empty());
    EXPECT_EQ(card.header().scopeButton().text(), QStringLiteral("All Apps"));
    EXPECT_EQ(card.header().scopeButton().look().foreground, CorvellaPalette::emerald().base);
    // The click only asks for the other scope. The store stays at allVisible until the test itself
    // sets the selected scope below.
    clickCentre(card.header().scopeButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerSetAppScopeMode(selected)"});

    store->setAppScopeMode(AppScopeMode::selected);
    settle();
    EXPECT_TRUE(card.summary().isHidden());
    EXPECT_EQ(idsOf(card.pills()), firstFour());
    delegate.calls.clear();
    clickCentre(card.header().scopeButton());
    EXPECT_EQ(delegate.calls, Calls{"triggerSetAppScopeMode(allVisible)"});
}

TEST_F(ManagedApps, InTheChecklistTheAllAppsScopeIncludesEveryRowAndAClickOnlyLeavesIt)
{
    useSample(PopoverViewMode::bento, LayoutPreset::adaptiveGrid, 3);
    const std::string firstID = store->availableTerminals().front().bundleID;
    store->setAppScopeMode(AppScopeMode::allVisible);
    const auto view = makeView();
    TerminalChecklistCard& card = checklistOf(*view);
    EXPECT_EQ(card.header().scopeButton().text(), QStringLiteral("All"));
    for (const TerminalChecklistRow* row : card.rows()) {
        EXPECT_TRUE(row->state().isIncluded()) << row->app().bundleID;
        EXPECT_EQ(TerminalChecklistRow::markColor(row->state(), ColorScheme::light), CorvellaPalette::emerald().base);
    }

    // In this scope a click on a row asks for the selected scope and names no app, because every
    // row is included whatever its own setting.
    clickCentre(*card.rows().front());
    EXPECT_EQ(delegate.calls, Calls{"triggerSetAppScopeMode(selected)"});

    store->setAppScopeMode(AppScopeMode::selected);
    settle();
    delegate.calls.clear();
    // The same click now toggles the app. The row is fetched again, as settle() may have rebuilt
    // the list.
    clickCentre(*card.rows().front());
    EXPECT_EQ(delegate.calls, Calls{"triggerToggleTerminal(" + firstID + ")"});
}

TEST_F(ManagedApps, AChecklistRowIsCheckedInTheBrandColourOnlyWhileItsAppIsManaged)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        using State = TerminalChecklistRow::State;
        // After the scope come the managed and the running flag. Under the selected scope the
        // first alone decides: {true, false} is included, {false, true} is not.
        const State managed{AppScopeMode::selected, true, false};
        const State unmanagedRunning{AppScopeMode::selected, false, true};
        EXPECT_TRUE(managed.isIncluded());
        EXPECT_EQ(TerminalChecklistRow::markColor(managed, scheme),
                  ColorSchemes::pick(scheme, CorvellaPalette::brand(), CorvellaPalette::brandLight()).base);
        EXPECT_FALSE(unmanagedRunning.isIncluded());
        EXPECT_EQ(TerminalChecklistRow::markColor(unmanagedRunning, scheme), SystemColors::tertiary(scheme));
    }
}

TEST_F(ManagedApps, ManageOpensTheAppsSettingsFromEitherCard)
{
    const auto view = makeView();
    clickCentre(pillStripOf(*view).header().manageButton());
    store->setViewMode(PopoverViewMode::bento);
    settle();
    clickCentre(checklistOf(*view).header().manageButton());
    EXPECT_EQ(delegate.calls, (Calls{"triggerOpenSettings(terminals)", "triggerOpenSettings(terminals)"}));
}

TEST_F(ManagedApps, ANewListReplacesThePillsAfterTheClickThatChangedIt)
{
    const auto view = makeView();
    TerminalPillStripCard& card = pillStripOf(*view);
    TerminalPill* first = card.pills().front();
    const std::string firstID = first->app().bundleID;
    // Runs while the pill is still handling its click. Rebuilding the pills right here would
    // destroy the one being clicked, so the new list may take effect only later, in settle().
    delegate.onCall = [this, firstID](const std::string&) {
        auto enabled = store->enabledBundleIDs();
        // The app has to leave both sets, since either being enabled or running gives it a better
        // place in the order.
        enabled.erase(firstID);
        auto running = store->runningBundleIDs();
        running.erase(firstID);
        store->setEnabledBundleIDs(enabled);
        store->setRunningBundleIDs(running);
    };

    clickCentre(*first);
    settle();

    // The pill behind `first` may be gone by now, hence the copied firstID and the new call of
    // card.pills().
    EXPECT_EQ(delegate.calls, Calls{"triggerToggleTerminal(" + firstID + ")"});
    EXPECT_EQ(idsOf(card.pills()), firstFour());
    EXPECT_NE(card.pills().front()->app().bundleID, firstID);
}

} // namespace
} // namespace corvella::test
