// The window worker's passes on the simulated desktop, run through manual
// executors for the worker and for the completions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CapturedLog.h"
#include "DesktopFixture.h"
#include "ManualExecutor.h"
#include "core/Grid.h"
#include "windows/TerminalWindows.h"
#include "windows/WindowWorker.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// The whole screen. The usable part below starts 25 points down and is 1415 high, so both end at y
// = 1440.
const Rect displayFrame{0, 0, 2560, 1440};
const Rect usableFrame{0, 25, 2560, 1415};

// Nothing runs until a queue is drained: the worker's queue runs the pass, and the pass posts its
// completion to the main queue. The helpers wrap each operation in finish so that a test can treat
// it as a plain call with a result.
class Worker : public DesktopTest {
protected:
    ManualExecutor workerQueue;
    ManualExecutor mainQueue;
    // Built from the two queues, so it must be declared after them.
    WindowWorker worker{services, workerQueue, mainQueue};
    const std::vector<std::string> enabled{"org.alacritty", "net.kovidgoyal.kitty"};

    // Discovery itself queries the desktop and so adds to its call log. Tests that expect an empty
    // log build their request first and clear the log afterwards.
    std::vector<VisibleWindow> discover()
    {
        return TerminalWindows::visible(services, AppScopeMode::selected, enabled);
    }

    // Takes the list of windows at the moment of the call, so windows added or moved later are not
    // in the request. The gap and the outer margin are both 8 points.
    TileRequest tileRequest(LayoutPreset preset = LayoutPreset::adaptiveGrid, bool raise = false)
    {
        return TileRequest{{discover(), displayFrame, usableFrame, preset, 8, 8, 0.55, {}}, raise};
    }

    // Runs one operation to its completion and gives what the completion got.
    template <typename Result>
    Result finish(const std::function<void(WindowWorker::Completion<Result>)>& start)
    {
        // Stays empty until the completion runs, which lets a lost completion be told from a
        // default result.
        std::optional<Result> received;
        start([&](Result result) { received = std::move(result); });
        // The order matters: the completion is posted while the worker's queue drains, so draining
        // the main queue first would find nothing to run.
        workerQueue.drain();
        mainQueue.drain();
        EXPECT_TRUE(received.has_value());
        // Without a completion the test has already failed above, and the default value lets it go
        // on instead of throwing.
        return received.value_or(Result{});
    }

    TileResult tile(TileRequest request)
    {
        return finish<TileResult>([&](auto done) { worker.tile(std::move(request), std::move(done)); });
    }
    InspectResult inspect(InspectRequest request)
    {
        return finish<InspectResult>([&](auto done) { worker.inspect(std::move(request), std::move(done)); });
    }
    RestoreResult restore(std::map<std::uint32_t, Rect> frames)
    {
        return finish<RestoreResult>([&](auto done) {
            worker.restore(std::move(frames), AppScopeMode::selected, enabled, std::move(done));
        });
    }
    // The result is itself optional, so finish holds two layers: the outer one says that the
    // completion ran, the inner one whether a window was focused. The bundle ids are a parameter
    // here, so that a test can put the window out of scope.
    std::optional<FocusResult> focus(std::uint32_t windowID, std::vector<std::string> bundleIDs)
    {
        return finish<std::optional<FocusResult>>([&](auto done) {
            worker.focus(windowID, AppScopeMode::selected, std::move(bundleIDs), std::move(done));
        });
    }
    std::optional<ZoomResult> zoom(std::uint32_t windowID, Rect to, bool raise)
    {
        return finish<std::optional<ZoomResult>>([&](auto done) {
            worker.zoom(windowID, to, AppScopeMode::selected, enabled, raise, std::move(done));
        });
    }

    // Gives the windows in the order they were raised. It also fails the test if the desktop was
    // asked for any action other than a raise, so it doubles as a check on the whole action log.
    std::vector<std::uint32_t> raisedWindows() const
    {
        std::vector<std::uint32_t> raised;
        for (const auto& call : desktop->callLog(SimCallKind::action)) {
            EXPECT_EQ(call.name, "AXRaise");
            raised.push_back(call.window.value_or(0));
        }
        return raised;
    }
};

TEST_F(Worker, RunsOnTheWorkerAndCompletesOnTheCompletionExecutor)
{
    addWindow(addApp("org.alacritty"), {100, 100, 800, 600});
    auto request = tileRequest();
    desktop->clearCallLog();
    std::optional<TileResult> received;

    worker.tile(std::move(request), [&](TileResult result) { received = std::move(result); });
    // Calling tile only queues the work, so the desktop has not been touched yet.
    EXPECT_THAT(desktop->callLog(), IsEmpty());

    EXPECT_EQ(workerQueue.drain(), 1u);
    EXPECT_FALSE(desktop->callLog().empty());
    // The pass has finished, but its result waits in the main queue: the completion must not run
    // on the worker's executor.
    EXPECT_FALSE(received.has_value());

    EXPECT_EQ(mainQueue.drain(), 1u);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->movedCount, 1);
}

TEST_F(Worker, EmptyTilePassTouchesNothing)
{
    // Raising is asked for, yet without windows the pass ends before even reading from the desktop
    // and gives a default result.
    EXPECT_EQ(tile(TileRequest{{{}, displayFrame, usableFrame, LayoutPreset::grid3x2, 8, 8, 0.55, {}}, true}),
              TileResult{});
    EXPECT_THAT(desktop->callLog(), IsEmpty());
}

TEST_F(Worker, TileArrangesAtMostThePresetsCapacityInSlotOrder)
{
    const auto pid = addApp("org.alacritty");
    // Added right to left, so reading order runs against the window numbers.
    std::vector<std::uint32_t> readingOrder(7);
    std::map<std::uint32_t, Rect> initialFrames;
    for (int column = 6; column >= 0; --column) {
        // Columns start 330 points apart and are 300 wide, from x = 50 to x = 2030, so the windows
        // form one row without overlapping and their reading order is plain.
        const Rect frame{50.0 + 330 * column, 100, 300, 400};
        readingOrder[static_cast<std::size_t>(column)] = addWindow(pid, frame);
        initialFrames[readingOrder[static_cast<std::size_t>(column)]] = frame;
    }
    desktop->clearCallLog();

    const TileResult result = tile(tileRequest(LayoutPreset::grid2x2));

    // Computed with the same gap, margin and ratio as the request, so the loop below tests that
    // the worker passes them on and assigns the cells in slot order.
    const auto cells = Grid::cells(usableFrame, 4, 8, 8, LayoutPreset::grid2x2, 0.55);
    const std::vector<std::uint32_t> arranged(readingOrder.begin(), readingOrder.begin() + 4);
    // Both counts cover all seven windows. The capacity of the 2 x 2 preset limits only what is
    // arranged, so four are placed and three stay untouched.
    EXPECT_EQ(result.visibleCount, 7);
    EXPECT_EQ(result.matchedCount, 7);
    EXPECT_EQ(result.arrangedIDs, arranged);
    EXPECT_EQ(result.movedCount, 4);
    ASSERT_EQ(result.slots.size(), 4u);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const std::uint32_t id = arranged[slot];
        EXPECT_EQ(result.slots[slot].id, id);
        EXPECT_EQ(result.slots[slot].slotNumber, static_cast<int>(slot + 1));
        EXPECT_EQ(result.slots[slot].plannedCell, cells[slot]);
        EXPECT_EQ(result.slots[slot].actualFrame, cells[slot]);
        EXPECT_EQ(desktop->window(id).frame, cells[slot]);
        // Only the placement's four writes: nothing to repack.
        EXPECT_EQ(desktop->writesTo(id).size(), 4u);
        // The frames from before the pass are what restore takes later, and they are kept only for
        // the windows that were arranged.
        EXPECT_EQ(result.preTileFrames.at(id), initialFrames.at(id));
    }
    EXPECT_EQ(result.preTileFrames.size(), 4u);
    for (std::size_t beyond = 4; beyond < 7; ++beyond) {
        EXPECT_THAT(desktop->writesTo(readingOrder[beyond]), IsEmpty());
    }
    EXPECT_THAT(result.pidsToActivate, IsEmpty());
    EXPECT_THAT(raisedWindows(), IsEmpty());
}

TEST_F(Worker, RaisesWhenAskedAndListsEachProcessOnce)
{
    const auto alacritty = addApp("org.alacritty");
    const auto kitty = addApp("net.kovidgoyal.kitty");
    const auto first = addWindow(kitty, {0, 100, 600, 400});
    const auto second = addWindow(alacritty, {700, 100, 600, 400});
    const auto third = addWindow(kitty, {1400, 100, 600, 400});
    desktop->clearCallLog();

    const TileResult result = tile(tileRequest(LayoutPreset::adaptiveGrid, true));

    EXPECT_EQ(result.arrangedIDs, (std::vector<std::uint32_t>{first, second, third}));
    // Kitty owns the first and third windows but is listed once, at the place of its first window.
    // Raising, in contrast, goes window by window in slot order.
    EXPECT_THAT(result.pidsToActivate, ElementsAre(kitty, alacritty));
    EXPECT_THAT(raisedWindows(), ElementsAre(first, second, third));
}

TEST_F(Worker, RepacksAroundAWindowThatKeptAnotherSize)
{
    const auto pid = addApp("org.alacritty");
    // The maximum width of 1200 is below the 1268 points of the cell, so the window cannot fill it
    // and the row has to be packed again.
    const auto narrow = desktop->addWindow(
        {.pid = pid, .frame = {100, 200, 600, 400}, .sizeRules = {.maximum = Size{1200, 5000}}});
    const auto wide = addWindow(pid, {1500, 200, 600, 400});
    desktop->clearCallLog();

    const TileResult result = tile(tileRequest());

    // Cells (8, 33, 1268, 1399) and (1284, 33, 1268, 1399); a row 2476 points
    // wide, centred.
    ASSERT_EQ(result.slots.size(), 2u);
    EXPECT_EQ(result.movedCount, 2);
    // Two margins and one gap leave 2560 - 24 = 2536 points, or 1268 for each cell. The height is
    // 1415 - 16 = 1399, and the top is 25 + 8 = 33.
    EXPECT_EQ(result.slots[0].plannedCell, (Rect{8, 33, 1268, 1399}));
    // The row is 1200 + 8 + 1268 = 2476 points wide, so it starts at (2560 - 2476) / 2 = 42, and
    // the second window follows at 42 + 1200 + 8 = 1250.
    EXPECT_EQ(result.slots[0].actualFrame, (Rect{42, 33, 1200, 1399}));
    EXPECT_EQ(result.slots[1].plannedCell, (Rect{1284, 33, 1268, 1399}));
    EXPECT_EQ(result.slots[1].actualFrame, (Rect{1250, 33, 1268, 1399}));
    EXPECT_EQ(desktop->window(narrow).frame, (Rect{42, 33, 1200, 1399}));
    EXPECT_EQ(desktop->window(wide).frame, (Rect{1250, 33, 1268, 1399}));
    const auto narrowWrites = desktop->writesTo(narrow);
    // Four writes place the window in its cell. The fifth only shifts its origin, since repacking
    // leaves the sizes alone.
    ASSERT_EQ(narrowWrites.size(), 5u);
    EXPECT_EQ(narrowWrites[4].name, "AXPosition");
    EXPECT_EQ(narrowWrites[4].value, AXValue(Point{42, 33}));
}

TEST_F(Worker, RefusedRepackWriteReportsTheCellsOrigin)
{
    const auto pid = addApp("org.alacritty");
    const auto narrow = desktop->addWindow(
        {.pid = pid, .frame = {100, 200, 600, 400}, .sizeRules = {.maximum = Size{1200, 5000}}});
    addWindow(pid, {1500, 200, 600, 400});
    // Position writes fail while size writes still work, so the window takes on the size of 1200 x
    // 1399 without moving.
    desktop->failWindowWrites(narrow, "AXPosition", AXError::cannotComplete);

    const TileResult result = tile(tileRequest());

    ASSERT_EQ(result.slots.size(), 2u);
    EXPECT_EQ(result.movedCount, 1);
    // The slot reports the origin of the cell, 8, rather than the repacked 42, together with the
    // width the window kept. The neighbour is still moved to 1250, and it alone counts as moved.
    EXPECT_EQ(result.slots[0].actualFrame, (Rect{8, 33, 1200, 1399}));
    EXPECT_EQ(result.slots[1].actualFrame, (Rect{1250, 33, 1268, 1399}));
}

TEST_F(Worker, PassOverAnUnchangedArrangementWritesNothing)
{
    const auto pid = addApp("org.alacritty");
    addWindow(pid, {100, 200, 600, 400});
    addWindow(pid, {900, 200, 600, 400});
    addWindow(pid, {1700, 200, 600, 400});
    const TileResult first = tile(tileRequest());
    desktop->clearCallLog();

    const TileResult second = tile(tileRequest());

    // The count is of windows that are where they belong, not of windows written to, so it stays
    // at 3 although the pass writes nothing.
    EXPECT_EQ(second.movedCount, 3);
    EXPECT_EQ(second.slots, first.slots);
    EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 0u);
}

// Two windows where the repack step leaves them: the left one keeps a width
// of 1200 in its 1268-point cell, so neither fills its cell exactly.
class RepackedPair : public Worker {
protected:
    void SetUp() override
    {
        const auto pid = addApp("org.alacritty");
        narrow = desktop->addWindow(
            {.pid = pid, .frame = {100, 200, 600, 400}, .sizeRules = {.maximum = Size{1200, 5000}}});
        wide = addWindow(pid, {1500, 200, 600, 400});
        // The tests continue with this same worker, so their passes follow on from this one.
        // Clearing the log afterwards leaves only their own writes to count.
        first = tile(tileRequest());
        desktop->clearCallLog();
    }

    std::uint32_t narrow = 0;
    std::uint32_t wide = 0;
    TileResult first;
};

TEST_F(RepackedPair, StayWhereTheLastPassLeftThem)
{
    // Several passes in a row would show a window creeping or jumping between its cell's origin at
    // 8 and its packed origin at 42.
    for (int pass = 0; pass < 3; ++pass) {
        const TileResult again = tile(tileRequest());

        EXPECT_EQ(again.movedCount, 2);
        EXPECT_EQ(again.slots, first.slots);
    }
    EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 0u);
    EXPECT_EQ(desktop->window(narrow).frame, (Rect{42, 33, 1200, 1399}));
}

TEST_F(RepackedPair, AWindowMovedSinceIsPlacedAgain)
{
    SimWindowSpec moved = desktop->window(narrow);
    // The size stays at what the last pass left, so the changed position alone must be enough to
    // have the window placed again.
    moved.frame = Rect{300, 300, 1200, 1399};
    desktop->setWindow(narrow, moved);
    auto request = tileRequest();
    // Hands over the order of the first pass, so that the moved window keeps the first slot and
    // the slots can be compared with the earlier ones.
    request.arrangement.previousOrder = first.arrangedIDs;

    const TileResult again = tile(request);

    EXPECT_EQ(again.slots, first.slots);
    // Four writes for the placement and one for the repacked origin. The neighbour ends up where
    // it already stands and is not written to.
    EXPECT_EQ(desktop->writesTo(narrow).size(), 5u);
    EXPECT_THAT(desktop->writesTo(wide), IsEmpty());
}

TEST_F(RepackedPair, AnotherCellPlacesThemAgain)
{
    auto request = tileRequest();
    // With a gap of 12 the cells become (2560 - 16 - 12) / 2 = 1266 points wide. Both windows get
    // new cells, so neither may be skipped as already in place.
    request.arrangement.gap = 12;

    const TileResult again = tile(request);

    EXPECT_EQ(again.movedCount, 2);
    EXPECT_EQ(desktop->writesTo(narrow).size(), 5u);
    EXPECT_EQ(desktop->writesTo(wide).size(), 5u);
    EXPECT_EQ(desktop->window(wide).frame, again.slots[1].actualFrame);
}

TEST_F(Worker, AFailedPlacementIsTriedAgainOnTheNextPass)
{
    const auto pid = addApp("org.alacritty");
    const auto stuck = addWindow(pid, {100, 200, 600, 400});
    addWindow(pid, {1500, 200, 600, 400});
    desktop->failWindowWrites(stuck, "AXSize", AXError::attributeUnsupported);
    auto request = tileRequest();
    // This runs the first pass, in which the size is refused, and keeps its order for the second.
    // The failure must not be remembered as a finished placement.
    request.arrangement.previousOrder = tile(request).arrangedIDs;
    desktop->clearCallLog();

    const TileResult again = tile(request);

    EXPECT_EQ(again.movedCount, 1);
    ASSERT_EQ(again.arrangedIDs.front(), stuck);
    // The four writes of the placement, then its repacked origin.
    const auto writes = desktop->writesTo(stuck);
    ASSERT_EQ(writes.size(), 5u);
    // The first write goes to the origin of the planned cell, which shows a full placement and not
    // just a repeated repack.
    EXPECT_EQ(writes[0].value, AXValue(again.slots[0].plannedCell.origin()));
}

TEST_F(Worker, FailedPlacementKeepsItsSlot)
{
    const auto pid = addApp("org.alacritty");
    const auto stuck = addWindow(pid, {100, 200, 600, 400});
    const auto free = addWindow(pid, {1500, 200, 600, 400});
    // The window refuses its new size and so stays 600 x 400, which makes its placement count as
    // failed.
    desktop->failWindowWrites(stuck, "AXSize", AXError::attributeUnsupported);
    CapturedLog log;

    const TileResult result = tile(tileRequest());

    EXPECT_EQ(result.movedCount, 1);
    // A failed window still occupies its slot. Were it dropped, the other window would move up and
    // the order would change from pass to pass.
    EXPECT_EQ(result.arrangedIDs, (std::vector<std::uint32_t>{stuck, free}));
    // The earlier frame is kept for the failed window too, since some of its writes may have taken
    // effect and restore has to undo them.
    EXPECT_THAT(result.preTileFrames, UnorderedElementsAre(Pair(stuck, Rect{100, 200, 600, 400}),
                                                           Pair(free, Rect{1500, 200, 600, 400})));
    ASSERT_EQ(result.slots.size(), 2u);
    EXPECT_EQ(result.slots[0].actualFrame.width, 600);
    EXPECT_EQ(log.texts(QtDebugMsg, "worker").size(), 1u);
}

TEST_F(Worker, UnresponsiveApplicationDoesNotStopThePass)
{
    // Its windows still appear in the desktop's list, but the application does not answer when the
    // worker tries to reach them.
    const auto stuck = desktop->addApplication({.bundleIdentifier = "org.alacritty", .unresponsive = true});
    addWindow(stuck, {100, 200, 600, 400});
    const auto kitty = addApp("net.kovidgoyal.kitty");
    const auto window = addWindow(kitty, {1500, 200, 600, 400});
    CapturedLog log;

    const TileResult result = tile(tileRequest());

    // The list shows two windows, but only the one whose application answers can be matched, and
    // the pass goes on to arrange it.
    EXPECT_EQ(result.visibleCount, 2);
    EXPECT_EQ(result.matchedCount, 1);
    EXPECT_THAT(result.arrangedIDs, ElementsAre(window));
    EXPECT_EQ(log.texts(QtDebugMsg, "windows").size(), 1u);
}

TEST_F(Worker, InspectReportsCurrentFramesAndMovesNothing)
{
    const auto pid = addApp("org.alacritty");
    // The spaces and the newline in the title are there to show that it is reported unchanged,
    // without trimming.
    const auto left = desktop->addWindow({.pid = pid, .frame = {100, 200, 600, 400}, .title = "  build\n"});
    const auto right = addWindow(pid, {1500, 200, 600, 400});
    desktop->setFocusedWindow(right);
    const auto tiled = tileRequest().arrangement;
    desktop->clearCallLog();

    // The window named in the last field is expected in slot 1, although the other one lies
    // further to the left on the screen.
    const InspectResult result = inspect(InspectRequest{tiled.visible, tiled.targetDisplayFrame,
                                                        tiled.targetUsableFrame, tiled.preset, tiled.gap,
                                                        tiled.outerMargin, tiled.mainRatio, {right}});

    EXPECT_EQ(result.visibleCount, 2);
    // The planned cell and the current frame stand side by side and differ, because inspecting
    // computes the cells but moves nothing.
    const SlotSnapshot expectedFirst{right, 1, pid, "org.alacritty", "Some App", "",
                                     Rect{8, 33, 1268, 1399}, Rect{1500, 200, 600, 400}, true};
    const SlotSnapshot expectedSecond{left, 2, pid, "org.alacritty", "Some App", "  build\n",
                                      Rect{1284, 33, 1268, 1399}, Rect{100, 200, 600, 400}, false};
    EXPECT_THAT(result.slots, ElementsAre(expectedFirst, expectedSecond));
    EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 0u);
    EXPECT_EQ(desktop->callCount(SimCallKind::action), 0u);
}

TEST_F(Worker, RestorePutsSavedWindowsBackAndSkipsClosedOnes)
{
    const auto pid = addApp("org.alacritty");
    const auto kept = addWindow(pid, {100, 200, 600, 400});
    const auto closed = addWindow(pid, {1500, 200, 600, 400});
    const TileResult tiled = tile(tileRequest());
    desktop->removeWindow(closed);

    // The first number counts the windows put back, the second those found. The saved frames still
    // name the closed window, which adds to neither.
    EXPECT_EQ(restore(tiled.preTileFrames), (RestoreResult{1, 1}));
    EXPECT_EQ(desktop->window(kept).frame, (Rect{100, 200, 600, 400}));

    desktop->removeWindow(kept);
    EXPECT_EQ(restore(tiled.preTileFrames), (RestoreResult{0, 0}));
}

TEST_F(Worker, RestoreCountsAFailedPlacementAsMatchedOnly)
{
    const auto pid = addApp("org.alacritty");
    const auto window = addWindow(pid, {100, 200, 600, 400});
    desktop->failWindowWrites(window, "AXPosition", AXError::cannotComplete);

    // The window is found but refuses its position, so it counts as matched and not as restored.
    EXPECT_EQ(restore({{window, Rect{0, 25, 800, 600}}}), (RestoreResult{0, 1}));
}

TEST_F(Worker, FocusMakesTheWindowMainAndRaisesIt)
{
    const auto pid = addApp("org.alacritty");
    addWindow(pid, {100, 200, 600, 400});
    const auto target = addWindow(pid, {900, 200, 600, 400});
    desktop->clearCallLog();

    EXPECT_EQ(focus(target, enabled), (FocusResult{target, pid, true}));

    const auto writes = desktop->writesTo(target);
    // Being made main is the only write, so focusing never changes the position or size of the
    // window.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, "AXMain");
    EXPECT_EQ(writes[0].value, AXValue(true));
    EXPECT_THAT(raisedWindows(), ElementsAre(target));
}

TEST_F(Worker, FocusOfAWindowOutsideTheScopeDoesNothing)
{
    const auto window = addWindow(addApp("org.alacritty"), {100, 200, 600, 400});
    desktop->clearCallLog();

    // The window exists, but its application is not among the given bundle ids, which has the same
    // outcome as the unknown number 999 below.
    EXPECT_EQ(focus(window, {"net.kovidgoyal.kitty"}), std::nullopt);
    EXPECT_EQ(focus(999, enabled), std::nullopt);
    EXPECT_EQ(desktop->callCount(SimCallKind::attributeWrite), 0u);
    EXPECT_EQ(desktop->callCount(SimCallKind::action), 0u);
}

TEST_F(Worker, ZoomPlacesAndRaisesOnlyWhenAsked)
{
    const auto pid = addApp("org.alacritty");
    const auto window = addWindow(pid, {100, 200, 600, 400});
    // The usable frame less the margin of 8 on each side: 2560 - 16 = 2544 wide and 1415 - 16 =
    // 1399 high, starting at (8, 33).
    const Rect zoomed{8, 33, 2544, 1399};
    desktop->clearCallLog();

    // The result carries the frame from before the zoom, which is what a caller needs to undo it,
    // as the second call does.
    EXPECT_EQ(zoom(window, zoomed, false), (ZoomResult{window, Rect{100, 200, 600, 400}}));
    EXPECT_EQ(desktop->window(window).frame, zoomed);
    EXPECT_THAT(raisedWindows(), IsEmpty());

    EXPECT_EQ(zoom(window, {100, 200, 600, 400}, true), (ZoomResult{window, zoomed}));
    EXPECT_THAT(raisedWindows(), ElementsAre(window));
}

TEST_F(Worker, ZoomGivesNothingWhenTheWindowIsMissingOrRefuses)
{
    const auto window = addWindow(addApp("org.alacritty"), {100, 200, 600, 400});
    // The size is refused, so the placement fails. The raise that was asked for must then not
    // happen either, as the last check shows.
    desktop->failWindowWrites(window, "AXSize", AXError::attributeUnsupported);
    desktop->clearCallLog();

    EXPECT_EQ(zoom(window, {8, 33, 2544, 1399}, true), std::nullopt);
    EXPECT_EQ(zoom(999, {8, 33, 2544, 1399}, true), std::nullopt);
    EXPECT_THAT(raisedWindows(), IsEmpty());
}

} // namespace
} // namespace corvella::testing
