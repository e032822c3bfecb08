/*
 * Drives zoom, restore, promote, rotate, swap, undo and focus through the controller and checks
 * what they do to a simulated desktop. A command called on the controller may publish something at
 * once and queue the rest; finishWork then runs the queue and returns how many jobs ran. Tests
 * therefore look at the state both between those two steps and after them. Window frames are read
 * back from the desktop, while messages, slots, the zoom record and the undo count come from the
 * store, and toasts, flashes and icons from recording fakes. Settings that must hold at launch are
 * written before launchAndSettle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The usable frame (0, 25, 2560, 1415) inset by the 8-point margin.
const Rect zoomedFrame{8, 33, 2544, 1399};

// Compared as a whole, so a change to the title, the subtitle, the arrow name or the accent breaks
// the zoom tests.
const SpatialHUDMessage zoomedToast{"Zoomed Active Pane", "Press Ctrl+Alt+Z to restore grid", std::nullopt,
                                    "arrow.up.left.and.arrow.down.right", HUDAccentKind::amber};
// Unlike the zoom toast, this one carries a layout preset and no arrow name. Its subtitle joins
// the layout's title with the display's name, so it holds while the adaptive grid is selected on
// the simulated "Studio Display".
const SpatialHUDMessage restoredToast{"Restored Grid", "Adaptive Grid · Studio Display", LayoutPreset::adaptiveGrid,
                                      std::nullopt, HUDAccentKind::brand};

// Launched with automatic tiling off unless a test turns it on, so that only
// the test starts passes; three Terminal windows at known frames.
class SlotCommandTest : public ControllerTest {
protected:
    // Stops short of launching, so a test can still change a default or remove windows before the
    // controller first sees the desktop.
    void SetUp() override
    {
        markOnboarded();
        defaults.set("AutomaticTiling", false);
        pid = addTerminal();
        for (int index = 0; index < 3; ++index) {
            // Each window gets its own origin, for example {150, 140, 800, 600} for index 1, so a
            // restore that used another window's frame would show.
            const Rect frame{100.0 + 50 * index, 100.0 + 40 * index, 800, 600};
            windows.push_back(addWindow(pid, frame));
            frames.push_back(frame);
        }
    }

    void launchAndSettle()
    {
        launch();
        finishWork();
    }

    // A manual tile, after which the test starts from a clean record.
    void tileAndSettle()
    {
        // The pass leaves its undo set behind: clearing the overlay below drops the toasts and
        // flashes but not the store's undo count.
        controller->tileNow(true);
        finishWork();
        overlay.toasts.clear();
        overlay.flashes.clear();
    }

    // Gives the window ids in slot order. Tests state an expected order as indices into an earlier
    // result of this method, so they need not know which window the first pass put where.
    std::vector<std::uint32_t> slotIDs() const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& slot : store.slots()) {
            ids.push_back(slot.id);
        }
        return ids;
    }

    // Keeps the messages and drops the display each toast went to, so ElementsAre can check
    // content, order and number of toasts in one go.
    std::vector<SpatialHUDMessage> toastMessages() const
    {
        std::vector<SpatialHUDMessage> messages;
        for (const auto& toast : overlay.toasts) {
            messages.push_back(toast.message);
        }
        return messages;
    }

    // Asks the simulated desktop, not the store, so it tells where the window really is even when
    // nothing has been published yet.
    Rect frameOf(std::uint32_t window) const { return desktop->window(window).frame; }

    std::int32_t pid = 0;
    std::vector<std::uint32_t> windows;
    // Parallel to windows: frames[i] is where windows[i] stood before any command. Tests leave it
    // untouched and use it as the target of a restore or an undo.
    std::vector<Rect> frames;
};

// Zoom -------------------------------------------------------------------------

TEST_F(SlotCommandTest, ZoomAndRestoreTheSameWindow)
{
    launchAndSettle();
    // The middle window is not the frontmost one, so a zoom that ignored the id it was given would
    // move the wrong window and fail here.
    const std::uint32_t a = windows[1];
    const auto imagesBefore = statusItem.images.size();

    controller->toggleZoom(a, true);
    EXPECT_FALSE(store.zoomedWindowID()) << "nothing is published before the zoom finishes";
    finishWork();

    EXPECT_EQ(frameOf(a), zoomedFrame);
    EXPECT_EQ(store.zoomedWindowID(), a);
    EXPECT_EQ(store.statusMessage(), "Zoomed window");
    EXPECT_THAT(toastMessages(), ElementsAre(zoomedToast));
    EXPECT_EQ(overlay.toasts[0].display.name, "Studio Display");
    // Guards the call to back() below and proves that the zoom itself redrew the icon, not
    // something during launch.
    ASSERT_GT(statusItem.images.size(), imagesBefore);
    EXPECT_TRUE(statusItem.images.back().isZoomed);

    overlay.toasts.clear();
    // With a record present, a call without an id means restore. The order is the reverse of a
    // zoom: a zoom moves the window and then publishes the record, a restore drops the record and
    // then moves the window.
    controller->toggleZoom(std::nullopt, true);
    EXPECT_FALSE(store.zoomedWindowID()) << "the record goes before the window is moved back";
    EXPECT_FALSE(statusItem.images.back().isZoomed);
    finishWork();

    EXPECT_EQ(frameOf(a), frames[1]);
    EXPECT_EQ(store.statusMessage(), "Restored zoomed window");
    EXPECT_THAT(toastMessages(), ElementsAre(restoredToast));
}

TEST_F(SlotCommandTest, ZoomWithoutAnIdTakesTheFrontmostWindowAndRestoresByItsId)
{
    launchAndSettle();
    // The windows were added in order, which leaves the newest in front. Raising the oldest makes
    // sure the choice follows the current stacking and not the order of creation.
    desktop->raiseWindow(windows[0]);
    desktop->setFrontmost(pid);

    controller->toggleZoom(std::nullopt, true);
    finishWork();
    EXPECT_EQ(store.zoomedWindowID(), windows[0]);

    controller->toggleZoom(windows[0], true);  // the zoomed window's own id restores it
    finishWork();
    EXPECT_FALSE(store.zoomedWindowID());
    EXPECT_EQ(frameOf(windows[0]), frames[0]);
}

TEST_F(SlotCommandTest, ZoomingAnotherWindowReplacesTheRecordAndLeavesTheFirstWhereItIs)
{
    launchAndSettle();
    const std::uint32_t a = windows[0];
    const std::uint32_t b = windows[2];
    controller->toggleZoom(a, true);
    finishWork();

    // An id that differs from the recorded one is a new zoom, not a restore, even though a zoom is
    // already in place.
    controller->toggleZoom(b, true);
    finishWork();

    EXPECT_EQ(store.zoomedWindowID(), b);
    EXPECT_EQ(frameOf(b), zoomedFrame);
    EXPECT_EQ(frameOf(a), zoomedFrame) << "A is not moved back";

    controller->toggleZoom(std::nullopt, true);
    finishWork();
    EXPECT_EQ(frameOf(b), frames[2]) << "the restore puts back B, the window the record names";
    // The frame remembered for A went with its record, so a restore without an id can no longer
    // reach A.
    EXPECT_EQ(frameOf(a), zoomedFrame);
}

TEST_F(SlotCommandTest, AZoomThatFailsLeavesTheEarlierRecord)
{
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    overlay.toasts.clear();
    // Set after the first zoom has finished, so just the second one fails, at the write of the
    // window's position.
    desktop->failWindowWrites(windows[1], "AXPosition", AXError::cannotComplete);
    const auto imagesBefore = statusItem.images.size();

    controller->toggleZoom(windows[1], true);
    finishWork();

    EXPECT_EQ(store.statusMessage(), "Could not zoom window");
    // A failed zoom changes the status message and nothing else: the record, the toasts and the
    // icon stay as the first zoom left them, and that first window can still be restored.
    EXPECT_EQ(store.zoomedWindowID(), windows[0]);
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_EQ(statusItem.images.size(), imagesBefore) << "the icon is not redrawn";
}

TEST_F(SlotCommandTest, ZoomWithNothingVisibleReportsItWithoutAnyWork)
{
    // Removed before launch, so the controller starts with no window at all to choose from.
    for (const auto window : windows) {
        desktop->removeWindow(window);
    }
    launchAndSettle();
    const auto imagesBefore = statusItem.images.size();

    controller->toggleZoom(std::nullopt, true);

    // Read before finishWork, which shows that the command sets the message itself and does not
    // leave it to a job.
    EXPECT_EQ(store.statusMessage(), "No visible managed windows");
    EXPECT_EQ(finishWork(), 0u);
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_EQ(statusItem.images.size(), imagesBefore);
}

TEST_F(SlotCommandTest, ZoomOnADisconnectedDisplayKeepsTheRecord)
{
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    // No screens remain, so the restore is refused before it starts. A restore that does start has
    // already dropped the record when the call returns; here the record has to survive.
    desktop->setScreens({});

    controller->toggleZoom(std::nullopt, true);

    EXPECT_EQ(finishWork(), 0u);
    EXPECT_EQ(store.statusMessage(), "Selected display is disconnected");
    EXPECT_EQ(store.zoomedWindowID(), windows[0]);
}

// One way of restoring a window that has been closed since its zoom, with the work and the final
// message expected of it.
struct ClosedRestoreRow {
    std::string name;
    bool automatic;
    std::size_t jobs;  // the restore, and with automatic tiling a pass
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the row type. Failure output then shows the case's name instead of the raw bytes of the struct.
void PrintTo(const ClosedRestoreRow& row, std::ostream* out) { *out << row.name; }

// The leading colons matter: inside corvella::testing a plain testing would name the enclosing
// namespace and not GoogleTest's.
class RestoreOfAClosedWindow : public SlotCommandTest, public ::testing::WithParamInterface<ClosedRestoreRow> {};

TEST_P(RestoreOfAClosedWindow, ClearsTheRecordAtOnceAndStillShowsTheToast)
{
    const ClosedRestoreRow& row = GetParam();
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    // Switched after the zoom has settled, so the setting affects the restore alone and the zoom
    // runs the same way in both rows.
    defaults.set("AutomaticTiling", row.automatic);
    desktop->removeWindow(windows[0]);
    overlay.toasts.clear();

    controller->toggleZoom(std::nullopt, true);
    EXPECT_FALSE(store.zoomedWindowID());
    // The restore, the slot refresh, and with automatic tiling the pass.
    EXPECT_EQ(finishWork(), row.jobs);

    EXPECT_EQ(store.statusMessage(), row.message);
    // The toast appears although there was no window left to move.
    EXPECT_THAT(toastMessages(), ElementsAre(restoredToast));
}

// With automatic tiling the pass sees 3 - 1 = 2 windows, and its message replaces the earlier one.
// Without it two jobs run and neither sets a message, so the text from the zoom stays.
INSTANTIATE_TEST_SUITE_P(Controller, RestoreOfAClosedWindow,
                         ::testing::Values(ClosedRestoreRow{"AutomaticRetiles", true, 3, "Tiled 2 windows"},
                                           ClosedRestoreRow{"ManualKeepsTheMessage", false, 2, "Zoomed window"}),
                         CaseName{});

// A zoom or restore overtaken by a later command ---------------------------------

TEST_F(SlotCommandTest, AZoomOvertakenByATileLeavesNoRecord)
{
    launchAndSettle();

    // Both commands are queued before either result is handled. By the time the zoom's result
    // arrives a newer command has been given, so it must not publish a record for a window that
    // the tile is about to place in a cell.
    controller->toggleZoom(windows[0], true);
    controller->tileNow(true);  // before the zoom has come back
    finishWork();

    EXPECT_FALSE(store.zoomedWindowID());
    EXPECT_FALSE(statusItem.images.back().isZoomed);
    EXPECT_NE(frameOf(windows[0]), zoomedFrame) << "the tile placed it after the zoom";
    EXPECT_EQ(store.statusMessage(), "Tiled 3 windows");
    // An assertion, because the next lines index both toasts. Their order also shows that the
    // zoom's result is handled before the tile's.
    ASSERT_EQ(overlay.toasts.size(), 2u) << "the zoom still reports";
    EXPECT_EQ(overlay.toasts[0].message, zoomedToast);
    EXPECT_EQ(overlay.toasts[1].message.title, "Tiled 3 panes");
}

TEST_F(SlotCommandTest, AZoomOvertakenByALayoutPassDropsTheEarlierRecordToo)
{
    defaults.set("AutomaticTiling", true);
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    ASSERT_EQ(store.zoomedWindowID(), windows[0]);

    // Here a record for windows[0] already exists when the second zoom is overtaken. Dropping just
    // the new zoom would leave that old record in place although the pass has moved windows[0]
    // into a cell.
    controller->toggleZoom(windows[1], true);
    controller->triggerSelectPreset(LayoutPreset::grid3x2);  // a forced pass that places every window
    finishWork();

    EXPECT_FALSE(store.zoomedWindowID());
    EXPECT_NE(frameOf(windows[0]), zoomedFrame);
    EXPECT_NE(frameOf(windows[1]), zoomedFrame);

    // Automatic retiling is no longer suspended.
    const auto window = addWindow(pid, {300, 300, 800, 600});
    desktop->postActiveSpaceChange();
    clock.advance(120ms);
    finishWork();
    // Three windows plus the new one. With a zoom still recorded the event would not have led to a
    // pass, so this also proves that no hidden zoom state is left.
    EXPECT_EQ(store.slots().size(), 4u);
    EXPECT_NE(frameOf(window), (Rect{300, 300, 800, 600}));
}

// A pass that places the zoomed window ------------------------------------------

struct LayoutPassRow {
    std::string name;
    bool automaticAtStart;
    std::function<void(CorvellaController&)> action;
};

class ZoomEndedByAPass : public SlotCommandTest, public ::testing::WithParamInterface<LayoutPassRow> {};

TEST_P(ZoomEndedByAPass, APassThatPlacesTheZoomedWindowEndsTheZoom)
{
    // Overrides the value from SetUp and has to come before the launch.
    defaults.set("AutomaticTiling", GetParam().automaticAtStart);
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    // Without this check the test could pass with no zoom ever having been in place, as the later
    // lines expect an empty record.
    ASSERT_EQ(store.zoomedWindowID(), windows[0]);

    GetParam().action(*controller);
    finishWork();

    EXPECT_NE(frameOf(windows[0]), zoomedFrame) << "the pass placed it in a cell";
    EXPECT_FALSE(store.zoomedWindowID());
    EXPECT_FALSE(statusItem.images.back().isZoomed);

    // Automatic retiling goes on: a new window is tiled after the next event.
    const Rect before{300, 300, 800, 600};
    const auto window = addWindow(pid, before);
    desktop->postActiveSpaceChange();
    // The step of the test clock comes after the event and before the queue is run; an automatic
    // pass that waits for time to go by would otherwise not be in the queue yet.
    clock.advance(120ms);
    finishWork();
    EXPECT_EQ(store.slots().size(), 4u);
    EXPECT_TRUE(frameChanged(window, before));
}

// The first two rows start with automatic tiling on. The third starts with it off, so the pass it
// checks comes from the switch itself.
INSTANTIATE_TEST_SUITE_P(
    Controller, ZoomEndedByAPass,
    ::testing::Values(
        LayoutPassRow{"CycleLayoutHotKey", true,
                      [](CorvellaController& controller) { controller.handleHotKey(HotKeyAction::cycleLayout); }},
        LayoutPassRow{"GapChange", true, [](CorvellaController& controller) { controller.triggerSelectGap(4); }},
        LayoutPassRow{"AutomaticTilingTurnedOn", false,
                      [](CorvellaController& controller) { controller.triggerSetAutomatic(true); }}),
    CaseName{});

TEST_F(SlotCommandTest, APassThatLeavesTheZoomedWindowOutKeepsTheZoom)
{
    defaults.set("AutomaticTiling", true);
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();

    // The zoomed window leaves the managed windows; the pass places the others.
    desktop->setWindowReadResult(windows[0], "AXSubrole", AXAttributeResult{AXError::success, std::string("AXDialog")});
    // The same gap change ends the zoom in the GapChange case above. The difference here is that
    // the zoomed window now reads as a dialog and is not among the windows placed, so what decides
    // is whether the pass moves that window.
    controller->triggerSelectGap(4);
    finishWork();

    EXPECT_EQ(store.zoomedWindowID(), windows[0]);
    EXPECT_EQ(frameOf(windows[0]), zoomedFrame);
}

TEST_F(SlotCommandTest, RestoreAndUndoOvertakenByATileStillReport)
{
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    overlay.toasts.clear();

    controller->toggleZoom(std::nullopt, true);
    // The tile is given before the restore has finished. The restore still has to show its toast
    // first, followed by the one for the tile, which makes two.
    controller->tileNow(true);
    finishWork();
    EXPECT_EQ(overlay.toasts.size(), 2u);
    EXPECT_EQ(overlay.toasts[0].message, restoredToast);
    overlay.toasts.clear();

    controller->undoLastTile(true);
    controller->tileNow(true);
    finishWork();
    ASSERT_EQ(overlay.toasts.size(), 2u);
    EXPECT_EQ(overlay.toasts[0].message.title, "Undid Last Tile");
    // The undo set is the one recorded by the tile just above, which covered all three windows.
    EXPECT_EQ(overlay.toasts[0].message.subtitle, "Restored 3 windows");
}

// Hot keys -----------------------------------------------------------------------

struct DispatchRow {
    std::string name;
    HotKeyAction action;
    std::string toastTitle;
    // Indices into the slot order after the first tile; empty: the slots stay.
    std::vector<std::size_t> slotOrder;
    // True if the command should leave initial[1], the raised window, in the zoom record; false if
    // the record should be empty.
    bool zooms;
};

void PrintTo(const DispatchRow& row, std::ostream* out) { *out << row.name; }

class SlotHotKey : public SlotCommandTest, public ::testing::WithParamInterface<DispatchRow> {};

TEST_P(SlotHotKey, RunsItsCommandWithFeedback)
{
    const DispatchRow& row = GetParam();
    launchAndSettle();
    tileAndSettle();
    const auto initial = slotIDs();
    ASSERT_EQ(initial.size(), 3u);
    // The window the commands take when none is named.
    desktop->raiseWindow(initial[1]);
    desktop->setFrontmost(pid);

    // The press enters through the simulated desktop, so the way from the hot key's id to the
    // command is tested along with the command.
    ASSERT_TRUE(desktop->pressHotKeyId(id(row.action)));
    finishWork();

    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.title, row.toastTitle);
    std::vector<std::uint32_t> expected = initial;
    if (!row.slotOrder.empty()) {
        expected.clear();
        // Position i of the result takes initial[slotOrder[i]]. For {2, 0, 1} the last window
        // moves to the first slot and the other two move back by one.
        for (const auto index : row.slotOrder) {
            expected.push_back(initial[index]);
        }
        EXPECT_EQ(overlay.flashes.size(), 1u);
    }
    EXPECT_THAT(slotIDs(), ElementsAreArray(expected));
    EXPECT_EQ(store.zoomedWindowID(), row.zooms ? std::optional(initial[1]) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, SlotHotKey,
    ::testing::Values(DispatchRow{"Zoom", HotKeyAction::zoom, "Zoomed Active Pane", {}, true},
                      DispatchRow{"Promote", HotKeyAction::promote, "Promoted to Slot 1", {1, 0, 2}, false},
                      DispatchRow{"Rotate", HotKeyAction::rotate, "Rotated Clockwise", {2, 0, 1}, false},
                      DispatchRow{"RotateCounterClockwise", HotKeyAction::rotateCounterClockwise,
                                  "Rotated Counter-Clockwise", {1, 2, 0}, false}),
    CaseName{});

// Promote, rotate and swap ------------------------------------------------------

TEST_F(SlotCommandTest, PromoteWithNothingVisibleReportsIt)
{
    // As with the zoom, no windows and no id give a message straight away and queue no job.
    for (const auto window : windows) {
        desktop->removeWindow(window);
    }
    launchAndSettle();

    controller->promoteWindow(std::nullopt, true);

    EXPECT_EQ(store.statusMessage(), "No visible managed windows");
    EXPECT_EQ(finishWork(), 0u);
}

TEST_F(SlotCommandTest, PromoteEndsTheZoomAndItsToastNeedsFeedback)
{
    launchAndSettle();
    tileAndSettle();
    const auto initial = slotIDs();
    // Zooms the window in the last slot, so the promotion has both a zoom to end and a long way to
    // move the window.
    controller->toggleZoom(initial[2], true);
    finishWork();
    overlay.toasts.clear();

    // The false turns feedback off: the order changes, but neither a toast nor a flash follows.
    controller->promoteWindow(initial[2], false);
    finishWork();

    EXPECT_FALSE(store.zoomedWindowID());

    // Promotion inserts at the front and keeps the others in order. Exchanging the first and last
    // slots would give 2, 1, 0 instead of 2, 0, 1, a difference that promoting the middle window
    // cannot show.
    EXPECT_THAT(slotIDs(), ElementsAre(initial[2], initial[0], initial[1]));
    EXPECT_NE(frameOf(initial[2]), zoomedFrame) << "the pass gave it its slot";
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_THAT(overlay.flashes, IsEmpty());
    // The count is of windows, not passes: after a tile and a promotion of three windows it is 3,
    // not 6 or 2.
    EXPECT_EQ(store.undoCount(), 3) << "a manual pass";
}

struct RotateRow {
    std::string name;
    int windowCount;
    bool tileFirst;
    bool clockwise;
    // Indices into the order the rotation starts from; empty: nothing happens.
    std::vector<std::size_t> slotOrder;
    // Not compared when slotOrder is empty, so such a row can leave it blank.
    SpatialHUDMessage toast;
};

void PrintTo(const RotateRow& row, std::ostream* out) { *out << row.name; }

class Rotate : public SlotCommandTest, public ::testing::WithParamInterface<RotateRow> {};

TEST_P(Rotate, ShiftsEveryWindowOneSlot)
{
    const RotateRow& row = GetParam();
    // Removes from the newest down: a count of 2 closes windows[2], a count of 1 closes windows[2]
    // and windows[1], and a count of 3 closes none.
    for (int index = 2; index >= row.windowCount; --index) {
        desktop->removeWindow(windows[static_cast<std::size_t>(index)]);
    }
    launchAndSettle();
    if (row.tileFirst) {
        tileAndSettle();
    }
    // Without an earlier pass the rotation starts from the discovery order,
    // front to back: the newest window first.
    std::vector<std::uint32_t> start = row.tileFirst ? slotIDs() : std::vector<std::uint32_t>{};
    if (!row.tileFirst) {
        // With two windows this gives {windows[1], windows[0]}; the expected order {1, 0} then
        // puts windows[0] first.
        for (int index = row.windowCount - 1; index >= 0; --index) {
            start.push_back(windows[static_cast<std::size_t>(index)]);
        }
    }
    // Saved because a rotation with nothing to shift must leave whatever message was there.
    const std::string messageBefore = store.statusMessage();

    controller->rotateSlots(row.clockwise, true);
    const std::size_t jobs = finishWork();

    // A single window has no other slot to go to, so the command must return without queueing a
    // job or giving feedback.
    if (row.slotOrder.empty()) {
        EXPECT_EQ(jobs, 0u);
        EXPECT_EQ(store.statusMessage(), messageBefore);
        EXPECT_THAT(overlay.toasts, IsEmpty());
        return;
    }
    std::vector<std::uint32_t> expected;
    for (const auto index : row.slotOrder) {
        expected.push_back(start[index]);
    }
    EXPECT_THAT(slotIDs(), ElementsAreArray(expected));
    EXPECT_THAT(toastMessages(), ElementsAre(row.toast));
}

const SpatialHUDMessage rotatedThree{"Rotated Clockwise", "3 panes shifted", std::nullopt,
                                     "arrow.trianglehead.2.clockwise.rotate.90", HUDAccentKind::brand};

// Clockwise brings the last window to the first slot, {2, 0, 1}; counter-clockwise sends the first
// to the last, {1, 2, 0}. With two windows both directions would give {1, 0}, so the three-window
// rows are the ones that tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Controller, Rotate,
    ::testing::Values(
        RotateRow{"ThreeClockwise", 3, true, true, {2, 0, 1}, rotatedThree},
        RotateRow{"ThreeCounterClockwise", 3, true, false, {1, 2, 0},
                  {"Rotated Counter-Clockwise", "3 panes shifted", std::nullopt,
                   "arrow.trianglehead.2.counterclockwise.rotate.90", HUDAccentKind::brand}},
        RotateRow{"TwoFromTheDiscoveryOrder", 2, false, true, {1, 0},
                  {"Rotated Clockwise", "2 panes shifted", std::nullopt, "arrow.trianglehead.2.clockwise.rotate.90",
                   HUDAccentKind::brand}},
        RotateRow{"OneWindowDoesNothing", 1, true, true, {}, {}}),
    CaseName{});

struct SwapRow {
    std::string name;
    bool tileFirst;
    std::size_t dragged;  // indices into the slot order before the swap
    std::size_t target;
    std::vector<std::size_t> slotOrder;
};

void PrintTo(const SwapRow& row, std::ostream* out) { *out << row.name; }

class Swap : public SlotCommandTest, public ::testing::WithParamInterface<SwapRow> {};

// Index 3 names a window that is in no slot.
TEST_P(Swap, ExchangesTwoSlotsAndAlwaysAsksForItsFeedback)
{
    const SwapRow& row = GetParam();
    launchAndSettle();
    // Without a tile the ids come from the slots shown after launch, which a swap must accept as
    // its starting order.
    if (row.tileFirst) {
        tileAndSettle();
    }
    auto before = slotIDs();
    // Also fixes where the next line puts the extra id: with exactly three slots, 999 lands at
    // index 3.
    ASSERT_EQ(before.size(), 3u);
    before.push_back(999);

    controller->triggerSwapSlots(before[row.dragged], before[row.target]);
    finishWork();

    std::vector<std::uint32_t> expected;
    for (const auto index : row.slotOrder) {
        expected.push_back(before[index]);
    }
    EXPECT_THAT(slotIDs(), ElementsAreArray(expected));
    EXPECT_THAT(toastMessages(), ElementsAre(SpatialHUDMessage{"Swapped Panes", "Slot order updated", std::nullopt,
                                                               "arrow.left.arrow.right", HUDAccentKind::brand}));
    EXPECT_EQ(overlay.flashes.size(), 1u);
}

// The last two rows leave the order at {0, 1, 2}, yet the same toast and flash are expected, so
// feedback does not depend on a change of order.
INSTANTIATE_TEST_SUITE_P(Controller, Swap,
                         ::testing::Values(SwapRow{"FirstAndLast", true, 0, 2, {2, 1, 0}},
                                           SwapRow{"BeforeAnyPassUsesTheShownSlots", false, 0, 1, {1, 0, 2}},
                                           SwapRow{"WithItself", true, 1, 1, {0, 1, 2}},
                                           SwapRow{"WithAWindowInNoSlot", true, 0, 3, {0, 1, 2}}),
                         CaseName{});

// Undo ---------------------------------------------------------------------------

struct UndoRow {
    std::string name;
    // Closes this many windows from the front of the list, after the undo set was recorded with
    // all three in it.
    int closedAfterTile;
    std::string message;
};

void PrintTo(const UndoRow& row, std::ostream* out) { *out << row.name; }

class Undo : public SlotCommandTest, public ::testing::WithParamInterface<UndoRow> {};

TEST_P(Undo, PutsTheRemainingWindowsBackAndCountsThem)
{
    const UndoRow& row = GetParam();
    launchAndSettle();
    tileAndSettle();
    for (int index = 0; index < row.closedAfterTile; ++index) {
        desktop->removeWindow(windows[static_cast<std::size_t>(index)]);
    }

    controller->undoLastTile(true);
    // Checked before the queue runs: the undo set is used up by the call itself, so a second undo
    // given right away finds nothing.
    EXPECT_FALSE(store.canUndo()) << "published before the windows move";
    EXPECT_EQ(store.undoCount(), 0);
    finishWork();

    EXPECT_EQ(store.statusMessage(), row.message);
    EXPECT_THAT(toastMessages(), ElementsAre(SpatialHUDMessage{"Undid Last Tile", row.message, std::nullopt,
                                                               "arrow.uturn.backward", HUDAccentKind::emerald}));
    // Covers the windows still open: with one closed it checks indices 1 and 2, and with all three
    // closed the loop does not run.
    for (std::size_t index = static_cast<std::size_t>(row.closedAfterTile); index < windows.size(); ++index) {
        EXPECT_EQ(frameOf(windows[index]), frames[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(Controller, Undo,
                         ::testing::Values(UndoRow{"AllBack", 0, "Restored 3 windows"},
                                           UndoRow{"OneClosed", 1, "Restored 2 windows"},
                                           UndoRow{"OneLeft", 2, "Restored 1 window"},
                                           UndoRow{"AllClosed", 3, "Restored 0 windows"}),
                         CaseName{});

// The command or commands given while the first tile has moved the windows but its result is still
// on the way.
struct OverlapRow {
    std::string name;
    std::function<void(CorvellaController&, std::uint32_t window)> secondCommand;
};

class UndoAfterOverlappingPasses : public SlotCommandTest, public ::testing::WithParamInterface<OverlapRow> {};

TEST_P(UndoAfterOverlappingPasses, GoesBackToBeforeTheFirstOfThem)
{
    launchAndSettle();
    controller->tileNow(true);
    // Runs one worker job and leaves its result unhandled. The windows are then in their cells
    // while the controller does not know it yet, which is the gap the second command has to fall
    // into.
    ASSERT_TRUE(workerExecutor.runNext());  // the windows move; the result has not come back
    GetParam().secondCommand(*controller, windows[2]);
    finishWork();
    // Shows that the windows did leave their first frames; otherwise the undo below could pass
    // without doing anything.
    ASSERT_NE(frameOf(windows[0]), frames[0]);

    // A single undo must reach the frames from before the first pass. If the second pass recorded
    // the frames it found, the undo would stop at the cells of the first.
    controller->undoLastTile(true);
    finishWork();

    EXPECT_EQ(store.statusMessage(), "Restored 3 windows");
    for (std::size_t index = 0; index < windows.size(); ++index) {
        EXPECT_EQ(frameOf(windows[index]), frames[index]) << "window " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, UndoAfterOverlappingPasses,
    ::testing::Values(
        OverlapRow{"TileTwice", [](CorvellaController& controller, std::uint32_t) { controller.tileNow(true); }},
        OverlapRow{"TileThenPromote",
                   [](CorvellaController& controller, std::uint32_t window) { controller.promoteWindow(window, true); }},
        OverlapRow{"TileThenRotateThenTile",
                   [](CorvellaController& controller, std::uint32_t) {
                       controller.rotateSlots(true, true);
                       controller.tileNow(true);
                   }}),
    CaseName{});

TEST_F(SlotCommandTest, AfterOverlappingPassesALaterTileUndoesOnlyToWhereItFoundTheWindows)
{
    launchAndSettle();
    controller->tileNow(true);
    ASSERT_TRUE(workerExecutor.runNext());
    controller->tileNow(true);
    finishWork();
    // Where the overlapping passes left windows[1]. All their results are in by now, so the next
    // tile has to record frames afresh.
    const Rect tiledSecond = frameOf(windows[1]);
    const Rect movedByHand{40, 60, 700, 500};
    auto spec = desktop->window(windows[0]);
    spec.frame = movedByHand;
    // Writes back an edited copy of the window, which moves it as a user would, without a command
    // to the controller.
    desktop->setWindow(windows[0], spec);

    controller->tileNow(true);
    finishWork();
    controller->undoLastTile(true);
    finishWork();

    // Keeping the oldest frames is for passes that overlap. Had it gone on here, the undo would
    // return the windows to their frames from launch.
    EXPECT_EQ(frameOf(windows[0]), movedByHand);
    EXPECT_EQ(frameOf(windows[1]), tiledSecond);
}

TEST_F(SlotCommandTest, AZoomThatOvertakesATileEndsItsClaimOnTheUndoFrames)
{
    launchAndSettle();
    controller->tileNow(true);
    ASSERT_TRUE(workerExecutor.runNext());
    controller->toggleZoom(windows[0], true);  // before the tile has come back
    finishWork();
    // Makes sure the zoom had the last word on windows[0] before the next tile starts.
    ASSERT_EQ(frameOf(windows[0]), zoomedFrame);

    controller->tileNow(true);
    finishWork();
    controller->undoLastTile(true);
    finishWork();

    // The frame from before the first tile no longer counts for this window, since the zoom moved
    // it in between; going back to frames[0] would skip over that zoom.
    EXPECT_EQ(frameOf(windows[0]), zoomedFrame) << "where the last tile found it";
}

TEST_F(SlotCommandTest, UndoConsumesTheSetAndEndsTheZoom)
{
    launchAndSettle();
    tileAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();

    controller->undoLastTile(true);
    // Read before finishWork: like a restore, the undo drops the zoom record in the call and not
    // when the windows have moved.
    EXPECT_FALSE(store.zoomedWindowID());
    finishWork();
    overlay.toasts.clear();
    // Taken after the first undo has settled, so it holds that undo's message, which the empty
    // second one must not overwrite.
    const std::string message = store.statusMessage();

    controller->undoLastTile(true);  // nothing left to undo

    EXPECT_EQ(finishWork(), 0u);
    EXPECT_EQ(store.statusMessage(), message);
    EXPECT_THAT(overlay.toasts, IsEmpty());
}

TEST_F(SlotCommandTest, UndoWithoutTrustChangesNothingAndAsksForNothing)
{
    launchAndSettle();
    tileAndSettle();
    desktop->setTrusted(false);
    desktop->clearCallLog();

    // Undo differs from the commands in the WithoutTrust cases: without trust it returns quietly,
    // shows no prompt and keeps its set of three windows for a later try.
    controller->undoLastTile(true);

    EXPECT_EQ(finishWork(), 0u);
    EXPECT_EQ(store.undoCount(), 3);
    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 0u);
}

// Focus and trust ------------------------------------------------------------------

TEST_F(SlotCommandTest, FocusRaisesTheWindowActivatesItsAppAndRefreshesTheSlots)
{
    launchAndSettle();
    controller->toggleZoom(windows[0], true);
    finishWork();
    // Focus is expected to leave both this message and the zoom record alone, although it raises a
    // different window from the zoomed one.
    const std::string message = store.statusMessage();
    desktop->clearCallLog();

    controller->triggerFocusWindow(windows[1]);
    EXPECT_EQ(finishWork(), 2u) << "the focus and the slot refresh";

    EXPECT_THAT(desktop->callLog(SimCallKind::activation), ElementsAre(::testing::Field(&SimCall::pid, pid)));
    EXPECT_EQ(desktop->callLog(SimCallKind::action).back().window, windows[1]);
    EXPECT_EQ(store.zoomedWindowID(), windows[0]);
    EXPECT_EQ(store.statusMessage(), message);
}

TEST_F(SlotCommandTest, FocusOfAnUnknownWindowDoesNothingVisible)
{
    launchAndSettle();
    desktop->clearCallLog();

    controller->triggerFocusWindow(999);

    // The job that looks for the window is still queued; it finds none, so no app is activated.
    EXPECT_EQ(finishWork(), 1u) << "no slot refresh follows";
    EXPECT_EQ(desktop->callCount(SimCallKind::activation), 0u);
}

struct UntrustedRow {
    std::string name;
    std::function<void(CorvellaController&, std::uint32_t window)> command;
};

void PrintTo(const UntrustedRow& row, std::ostream* out) { *out << row.name; }

class WithoutTrust : public SlotCommandTest, public ::testing::WithParamInterface<UntrustedRow> {};

TEST_P(WithoutTrust, TheCommandAsksForAccessInstead)
{
    launchAndSettle();
    tileAndSettle();
    overlay.toasts.clear();
    // Trust is withdrawn after a normal tile, so the slots are filled when the command arrives and
    // their clearing can be seen. The call log is emptied next, so the prompt count covers this
    // command alone.
    desktop->setTrusted(false);
    desktop->clearCallLog();

    GetParam().command(*controller, windows[0]);

    // Asking checks again; the answer shows at once, the windows stay.
    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 1u);
    // The command has been answered in full by the call: no job waits that could still move a
    // window.
    EXPECT_EQ(finishWork(), 0u);
    EXPECT_FALSE(store.isTrusted());
    EXPECT_THAT(slotIDs(), IsEmpty());
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.subtitle, "No Window Manager Running");
}

// Each command gets windows[0] where it takes an id. For the swap the second id is just a
// different number, as the command is turned away before any slot changes.
INSTANTIATE_TEST_SUITE_P(
    Controller, WithoutTrust,
    ::testing::Values(
        UntrustedRow{"Zoom", [](CorvellaController& c, std::uint32_t w) { c.toggleZoom(w, true); }},
        UntrustedRow{"Promote", [](CorvellaController& c, std::uint32_t w) { c.promoteWindow(w, true); }},
        UntrustedRow{"Rotate", [](CorvellaController& c, std::uint32_t) { c.rotateSlots(true, true); }},
        UntrustedRow{"Swap", [](CorvellaController& c, std::uint32_t w) { c.triggerSwapSlots(w, w + 1); }},
        UntrustedRow{"Focus", [](CorvellaController& c, std::uint32_t w) { c.triggerFocusWindow(w); }}),
    CaseName{});

TEST_F(SlotCommandTest, WithoutHUDFeedbackTheMessagesStillChange)
{
    // The commands below still pass true for feedback; the setting has to win over that argument.
    defaults.set("ShowHUDFeedback", false);
    launchAndSettle();
    tileAndSettle();

    controller->toggleZoom(windows[0], true);
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Zoomed window");
    controller->toggleZoom(std::nullopt, true);
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Restored zoomed window");
    // The zoom and its restore leave the undo set of the earlier tile alone, so all three windows
    // can still be put back.
    controller->undoLastTile(true);
    finishWork();
    EXPECT_EQ(store.statusMessage(), "Restored 3 windows");

    EXPECT_THAT(overlay.toasts, IsEmpty());
}

} // namespace
} // namespace corvella::testing
