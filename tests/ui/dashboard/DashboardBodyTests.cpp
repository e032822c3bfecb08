/*
 * Checks the wiring between the store and the cards of both dashboard bodies. Card callbacks go
 * out to the store's delegate, which records them as text, and store values come back to the cards
 * as inputs once the refresh has settled. Tables pair each callback with its expected text, so one
 * loop can cover both bodies. The last test puts in a card that rebuilds its own row, to show that
 * a command sent from a row's click handler is answered only after that handler has returned.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DashboardTestSupport.h"
#include "ui/dashboard/BentoDashboardBody.h"
#include "ui/dashboard/CompactDashboardBody.h"
#include "ui/dashboard/DashboardBody.h"

namespace corvella::test {
namespace {

// One row of the wiring tables: invoke calls a single card callback on the body it is given, and
// expected is the exact text the delegate must record for it.
struct WiringCase {
    const char* expected;
    std::function<void(const DashboardBody&)> invoke;
};

// The callbacks both bodies hand their cards.
std::vector<WiringCase> sharedCardCallbacks()
{
    // Arguments are part of the text, so a callback that drops or reorders them fails:
    // onSwapSlots(105, 101) must be recorded with 105 first. The same command can come from two
    // cards: the stage zooms a given slot, toggleZoom(103), while the action card names no window,
    // toggleZoom(none).
    return {
        {"requestAccess()", [](const DashboardBody& body) { body.accessibilityBanner().callbacks().onEnable(); }},
        {"triggerFocusWindow(102)", [](const DashboardBody& body) { body.liveGridStage().callbacks().onFocusSlot(102); }},
        {"toggleZoom(103)", [](const DashboardBody& body) { body.liveGridStage().callbacks().onZoomSlot(103); }},
        {"promoteWindow(104)", [](const DashboardBody& body) { body.liveGridStage().callbacks().onPromoteSlot(104); }},
        {"triggerSwapSlots(105, 101)",
         [](const DashboardBody& body) { body.liveGridStage().callbacks().onSwapSlots(105, 101); }},
        {"triggerChooseAutomaticDisplay()",
         [](const DashboardBody& body) { body.liveGridStage().callbacks().onChooseAutoDisplay(); }},
        {"triggerChoosePinnedDisplay(PREVIEW-BUILTIN, Built-in Retina)",
         [](const DashboardBody& body) {
             body.liveGridStage().callbacks().onChoosePinnedDisplay("PREVIEW-BUILTIN", "Built-in Retina");
         }},
        {"triggerLaunchTerminal()", [](const DashboardBody& body) { body.liveGridStage().callbacks().onLaunchTerminal(); }},
        {"triggerSelectPreset(grid2x2)",
         [](const DashboardBody& body) { body.layoutAndActions().callbacks().onSelectPreset(LayoutPreset::grid2x2); }},
        {"tileNow()", [](const DashboardBody& body) { body.layoutAndActions().callbacks().onTileNow(); }},
        {"toggleZoom(none)", [](const DashboardBody& body) { body.layoutAndActions().callbacks().onToggleZoom(); }},
        {"promoteWindow(none)", [](const DashboardBody& body) { body.layoutAndActions().callbacks().onPromote(); }},
        {"rotateSlots()", [](const DashboardBody& body) { body.layoutAndActions().callbacks().onRotate(); }},
        {"undoLastTile()", [](const DashboardBody& body) { body.layoutAndActions().callbacks().onUndo(); }},
        {"triggerSetAppScopeMode(allVisible)",
         [](const DashboardBody& body) { body.managedApps().callbacks().onSetScopeMode(AppScopeMode::allVisible); }},
        {"triggerToggleTerminal(com.mitchellh.ghostty)",
         [](const DashboardBody& body) { body.managedApps().callbacks().onToggleTerminal("com.mitchellh.ghostty"); }},
        {"triggerOpenSettings(terminals)",
         [](const DashboardBody& body) { body.managedApps().callbacks().onManageApps(); }},
    };
}

// For a bento body only: displayTopology() and shortcutsSummary() return null in the compact one,
// and these callbacks dereference them unchecked. A display chosen without an identifier still
// passes its name on, hence "none, Projector".
std::vector<WiringCase> bentoOnlyCardCallbacks()
{
    return {
        {"triggerChooseAutomaticDisplay()",
         [](const DashboardBody& body) { body.displayTopology()->callbacks().onChooseAuto(); }},
        {"triggerChoosePinnedDisplay(none, Projector)",
         [](const DashboardBody& body) { body.displayTopology()->callbacks().onChoosePinned(std::nullopt, "Projector"); }},
        {"triggerOpenSettings(shortcuts)",
         [](const DashboardBody& body) { body.shortcutsSummary()->callbacks().onOpenShortcutsSettings(); }},
    };
}

class Bodies : public DashboardTest {
protected:
    std::unique_ptr<CorvellaDashboardView> makeViewIn(PopoverViewMode mode)
    {
        // The mode is set before the view is built, so the view starts with the right body and no
        // switch has to settle first.
        store->setViewMode(mode);
        return makeView();
    }
};

TEST_F(Bodies, EveryCardCallbackSendsItsOneCommandToTheDelegate)
{
    for (const PopoverViewMode mode : {PopoverViewMode::compact, PopoverViewMode::bento}) {
        const auto view = makeViewIn(mode);
        std::vector<WiringCase> cases = sharedCardCallbacks();
        if (mode == PopoverViewMode::bento) {
            const auto more = bentoOnlyCardCallbacks();
            cases.insert(cases.end(), more.begin(), more.end());
        }
        for (const WiringCase& c : cases) {
            // Cleared before each call, so the comparison proves that this callback sent exactly
            // one command and nothing besides.
            delegate.calls.clear();
            c.invoke(view->body());
            EXPECT_EQ(delegate.calls, Calls{c.expected}) << rawValue(mode);
        }
    }
}

TEST_F(Bodies, CallbacksFindTheDelegateOfTheMomentAndDoNothingWithoutOne)
{
    const auto view = makeView();
    testing::RecordingActionDelegate later;

    // The same callback runs first with no delegate and then with a new one. The first call must
    // do nothing, and the second must land in later while the fixture's own delegate stays empty.
    // That holds only if the delegate is looked up at each call and not remembered from when the
    // view was built.
    store->setDelegate(nullptr);
    view->body().layoutAndActions().callbacks().onTileNow();
    store->setDelegate(&later);
    view->body().layoutAndActions().callbacks().onTileNow();

    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(later.calls, Calls{"tileNow()"});
}

TEST_F(Bodies, OnlyTheBentoBodyHasTheDisplayAndShortcutCards)
{
    // Both views share one store, so the compact checks are made before the mode changes for the
    // second view.
    const auto compact = makeViewIn(PopoverViewMode::compact);
    EXPECT_EQ(compact->body().displayTopology(), nullptr);
    EXPECT_EQ(compact->body().shortcutsSummary(), nullptr);

    const auto bento = makeViewIn(PopoverViewMode::bento);
    ASSERT_NE(bento->body().displayTopology(), nullptr);
    ASSERT_NE(bento->body().shortcutsSummary(), nullptr);
    EXPECT_EQ(bento->body().displayTopology()->inputs(),
              (DisplayTopologyInputs{store->displays(), store->activeDisplay(), store->displayPreference()}));
    store->setShortcutConflicts({HotKeyAction::zoom});
    settle();
    EXPECT_EQ(bento->body().shortcutsSummary()->inputs().conflicts, std::set{HotKeyAction::zoom});
}

TEST_F(Bodies, StageIsLowerInTheCompactBodyAndTheBentoRightColumnKeepsItsWidth)
{
    const auto view = makeViewIn(PopoverViewMode::compact);
    EXPECT_EQ(view->body().liveGridStage().inputs().stageHeight, 164);

    store->setViewMode(PopoverViewMode::bento);
    settle();
    EXPECT_EQ(view->body().liveGridStage().inputs().stageHeight, 224);
    // Between the two widths the window grows by 172 pixels, yet the right column must stay at
    // 266, so the rest of the body takes up the difference.
    for (const int width : {728, 900}) {
        view->resize(width, 564);
        settle();
        // The cast is unchecked; it holds because the store was set to bento and settled above.
        EXPECT_EQ(static_cast<BentoDashboardBody&>(view->body()).rightColumn().width(), 266) << width;
    }
}

TEST_F(Bodies, CardsGetTheStoresValuesWithTheEffectiveOuterMargin)
{
    // Only the gap is set here. While the outer margin is linked it follows the gap, so the stage
    // gets 12; once unlinked, the margin's own value of 20 counts, although the gap is still 12.
    store->setGapSize(12);
    const auto view = makeView();
    // This reference can be kept across settle because the view mode does not change in this test.
    const DashboardBody& body = view->body();
    EXPECT_EQ(body.liveGridStage().inputs().outerMargin, 12);
    EXPECT_EQ(body.liveGridStage().inputs().slots, store->slots());
    EXPECT_EQ(body.layoutAndActions().inputs().tileShortcut, "Ctrl+Alt+6");
    EXPECT_EQ(body.managedApps().inputs().terminals, store->availableTerminals());

    store->setOuterMarginLinked(false);
    store->setOuterMargin(20);
    store->setZoomedWindowID(102);
    settle();

    EXPECT_EQ(body.liveGridStage().inputs().outerMargin, 20);
    EXPECT_EQ(body.liveGridStage().inputs().zoomedWindowID, 102u);
    EXPECT_TRUE(body.layoutAndActions().inputs().isZoomed);
}

TEST_F(Bodies, AHoveredPresetReachesTheStageAsAValueAndSurvivesAModeSwitch)
{
    // Hovering has to work without a delegate: it is a value that passes from card to view to
    // stage, not a command.
    store->setDelegate(nullptr);
    const auto view = makeView();

    view->body().layoutAndActions().callbacks().onHoverPreset(LayoutPreset::mainAndStack);
    settle();
    EXPECT_EQ(view->body().liveGridStage().inputs().hoveredPreset, LayoutPreset::mainAndStack);
    EXPECT_EQ(view->body().layoutAndActions().inputs().hoveredPreset, LayoutPreset::mainAndStack);

    // The switch puts another body in place, so the preset can reach the new stage only from the
    // view, which holds it. That is why view->body() is fetched again for each check.
    store->setViewMode(PopoverViewMode::bento);
    settle();
    // 224 is the bento stage height, which confirms that the switch really took place before the
    // preset is checked.
    EXPECT_EQ(view->body().stageHeight(), 224);
    EXPECT_EQ(view->body().liveGridStage().inputs().hoveredPreset, LayoutPreset::mainAndStack);

    // An empty value ends the hover, and it must clear both the view's copy and the stage's input.
    view->body().layoutAndActions().callbacks().onHoverPreset(std::nullopt);
    settle();
    EXPECT_EQ(view->hoveredPreset(), std::nullopt);
    EXPECT_EQ(view->body().liveGridStage().inputs().hoveredPreset, std::nullopt);
}

TEST_F(Bodies, TheBannerComesFirstOnlyWithoutTrust)
{
    const auto view = makeView();
    AccessibilityBannerSlot& banner = view->body().accessibilityBanner();
    // Measured while the banner is hidden and takes no room. Once it shows, the stage must have
    // moved down by exactly the banner's height plus one spacing.
    const int stageTop = view->body().liveGridStage().y();
    EXPECT_TRUE(banner.isHidden());

    store->setIsTrusted(false);
    settle();

    EXPECT_FALSE(banner.isHidden());
    EXPECT_LT(banner.y(), view->body().liveGridStage().y());
    EXPECT_EQ(view->body().liveGridStage().y(), stageTop + banner.height() + CompactDashboardBody::spacing);
}

// A managed-app card as the rows will be: it rebuilds its row whenever its
// list changes, and the row sends its command from its own click handler and
// then notes the click in itself. Rebuilding inside that handler would
// destroy the row under it (AddressSanitizer reports it).
class RowCard : public QWidget {
public:
    class Row : public QWidget {
    public:
        // The card is the row's parent widget, so Qt deletes a remaining row along with the card;
        // before that, setInputs replaces it.
        Row(RowCard& card, std::string bundleID) : QWidget(&card), card_(card), bundleID_(std::move(bundleID))
        {
            resize(200, 20);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent*) override
        {
            // The flag is up only while the command runs, which lets setInputs tell whether it was
            // reached from inside this handler.
            card_.inHandler = true;
            card_.onToggle(bundleID_);
            card_.inHandler = false;
            // Touches the row itself after the command.
            ++clicks_;
            ++card_.clicks;
        }

    private:
        RowCard& card_;
        std::string bundleID_;
        int clicks_ = 0;
    };

    explicit RowCard(std::function<void(std::string)> toggle) : onToggle(std::move(toggle)) {}

    void setInputs(const ManagedAppsInputs& inputs)
    {
        if (inHandler) {
            presentedInsideHandler = true;
        }
        // Builds the row on the first call and again when the terminals change; other inputs leave
        // it alone. At first row is null, and deleting null does nothing. The list must not be
        // empty, since front() is read without a check.
        if (!row || inputs.terminals != shown.terminals) {
            delete row;
            row = new Row(*this, inputs.terminals.front().bundleID);
        }
        shown = inputs;
    }
    void setColorScheme(ColorScheme) {}

    std::function<void(std::string)> onToggle;
    Row* row = nullptr;
    ManagedAppsInputs shown;
    bool inHandler = false;
    // Never reset, so one early call is noticed even if later ones come at the right time.
    bool presentedInsideHandler = false;
    // Counted on the card because the row's own count goes when the row is rebuilt.
    int clicks = 0;
};

TEST_F(Bodies, AClickWhoseCommandReordersOrRemovesItsOwnRowIsFollowedAfterTheHandler)
{
    const auto view = makeView();
    ManagedAppsSlot& slot = view->body().managedApps();
    // A copy, because the command changes the list this comes from and the name is still needed
    // for the comparison afterwards.
    const std::string enabledFirst = slot.inputs().terminals.front().bundleID;
    // The card is given the slot's own callback, so its clicks take the real path through the
    // store to the delegate.
    auto* card = new RowCard(slot.callbacks().onToggleTerminal);
    slot.setCard(card);
    int command = 0;
    delegate.onCall = [this, &command, enabledFirst](const std::string&) {
        // The controller's answer: the app leaves the enabled group, so its
        // row moves down; the next time the dashboard switches body.
        if (++command == 1) {
            auto enabled = store->enabledBundleIDs();
            enabled.erase(enabledFirst);
            store->setEnabledBundleIDs(enabled);
        } else {
            store->setViewMode(PopoverViewMode::bento);
        }
    };

    clickCentre(*card->row);
    // Checked before settle: the store has already changed, but the card must not have been handed
    // new inputs while its row was still handling the click.
    EXPECT_FALSE(card->presentedInsideHandler);
    settle();
    EXPECT_NE(card->shown.terminals.front().bundleID, enabledFirst);
    // The count goes up only after the command returns, so 1 shows that the handler ran to its
    // end.
    EXPECT_EQ(card->clicks, 1);

    // card->row is read afresh, since the refresh replaced the row that was clicked first.
    clickCentre(*card->row);
    settle();
    EXPECT_EQ(card->clicks, 2);
    EXPECT_EQ(delegate.calls.size(), 2u);
    // The card is still read after the switch, so it must outlive it; it merely no longer shows in
    // the view, whose current body is now the bento one.
    EXPECT_FALSE(card->isVisibleTo(view.get()));
    EXPECT_EQ(view->body().stageHeight(), 224);
}

} // namespace
} // namespace corvella::test
