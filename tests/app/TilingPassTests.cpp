/*
 * Drives whole tiling passes through the controller and checks the store, the overlay and the
 * calls made to the simulated desktop. A pass is started by tileNow, by the tile hot key or by
 * switching automatic tiling on, and its queued work advances when the test runs the executors,
 * usually through finishWork. Tests can therefore look at the state between the start and the end
 * of a pass, or start a second one in between. The argument of tileNow says whether the pass shows
 * feedback, that is, a toast and flashed badges.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "../windows/CapturedLog.h"
#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Launched with automatic tiling off, so that only the test starts passes.
class TilingPassTest : public ControllerTest {
protected:
    // The defaults must be in place before launch, so launching is left to each test, after it has
    // added its windows.
    void SetUp() override
    {
        markOnboarded();
        defaults.set("AutomaticTiling", false);
        pid = addTerminal();
    }

    // Also drains the work queued by the launch, so that later counts cover only what the test
    // itself starts. Windows added before this call are already in the store's slots afterwards.
    void launchAndSettle()
    {
        launch();
        finishWork();
    }

    std::vector<std::uint32_t> addWindows(int count)
    {
        std::vector<std::uint32_t> windows;
        for (int index = 0; index < count; ++index) {
            // Staggers the windows so that no two share a frame: the first is at (100, 100), the
            // third at (180, 160).
            windows.push_back(addWindow(pid, {100.0 + 40 * index, 100.0 + 30 * index, 800, 600}));
        }
        return windows;
    }

    std::int32_t pid = 0;
};

// One desktop setup and what the tile command must report for it, in the status message and in the
// toast.
struct MessageRow {
    std::string name;
    int windows;            // Terminal windows that can be tiled
    int unresizable;        // Terminal windows that cannot
    // Applied to the first windows created, so it must not exceed the number of tileable windows.
    int failingPositions;   // of the tileable ones, windows whose moves fail
    std::string preset;
    std::string message;
    SpatialHUDMessage toast;
};

// googletest finds this by argument-dependent lookup and prints the row's name in its reports in
// place of the raw bytes.
void PrintTo(const MessageRow& row, std::ostream* out) { *out << row.name; }

class StatusMessage : public TilingPassTest, public ::testing::WithParamInterface<MessageRow> {};

TEST_P(StatusMessage, DescribesWhatTheTileCommandDid)
{
    const MessageRow& row = GetParam();
    defaults.set("LayoutPreset", row.preset);
    const auto windows = addWindows(row.windows);
    for (int index = 0; index < row.failingPositions; ++index) {
        // The window still counts as tileable and gets a slot; only writing its position fails.
        desktop->failWindowWrites(windows[index], "AXPosition", AXError::cannotComplete);
    }
    for (int index = 0; index < row.unresizable; ++index) {
        desktop->addWindow({.pid = pid, .frame = {900, 200, 700, 500}, .resizable = false});
    }
    launchAndSettle();

    desktop->pressHotKeyId(id(HotKeyAction::tile));
    finishWork();

    EXPECT_EQ(store.statusMessage(), row.message);
    // One toast is due in every row, also when nothing could be tiled.
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message, row.toast);
    EXPECT_EQ(overlay.toasts[0].display.name, "Studio Display");
}

// Shared by the two rows without a tileable window, although their status messages differ. It
// carries a symbol and no preset; tiledToast does the reverse.
const SpatialHUDMessage noWindowsToast{"No Open Windows", "Open a managed app window to tile", std::nullopt,
                                       "macwindow.on.rectangle", HUDAccentKind::amber};

SpatialHUDMessage tiledToast(std::string title, LayoutPreset preset, std::string subtitle)
{
    return {std::move(title), std::move(subtitle), preset, std::nullopt, HUDAccentKind::brand};
}

// The status message counts windows that were moved, the toast counts panes that were laid out.
// Seven windows on a 2×2 grid fill four cells, so both say 4. With three windows and one failing
// move, the message says 2 of 3 while the toast still says 3 panes.
INSTANTIATE_TEST_SUITE_P(
    Controller, StatusMessage,
    ::testing::Values(
        MessageRow{"OneWindow", 1, 0, 0, "adaptiveGrid", "Tiled 1 window",
                   tiledToast("Tiled 1 pane", LayoutPreset::adaptiveGrid, "Adaptive Grid · 8pt · Studio Display")},
        MessageRow{"ThreeWindows", 3, 0, 0, "mainAndStack", "Tiled 3 windows",
                   tiledToast("Tiled 3 panes", LayoutPreset::mainAndStack, "Main + Stack · 8pt · Studio Display")},
        MessageRow{"MoreWindowsThanCells", 7, 0, 0, "grid2x2", "Tiled 4 of 7 windows",
                   tiledToast("Tiled 4 panes", LayoutPreset::grid2x2, "Grid (2×2) · 8pt · Studio Display")},
        MessageRow{"SomeMovesFail", 3, 0, 1, "adaptiveGrid", "Tiled 2 of 3 windows",
                   tiledToast("Tiled 3 panes", LayoutPreset::adaptiveGrid, "Adaptive Grid · 8pt · Studio Display")},
        MessageRow{"NoWindows", 0, 0, 0, "adaptiveGrid", "No visible managed windows", noWindowsToast},
        MessageRow{"OnlyUnresizableWindows", 0, 1, 0, "adaptiveGrid", "No resizable windows found", noWindowsToast}),
    CaseName{});

TEST_F(TilingPassTest, ADisconnectedPinnedDisplayStopsThePassBeforeAnyWork)
{
    // Pins tiling to a display name that differs from the connected Studio Display.
    defaults.set("DisplayMode", std::string("pinned"));
    defaults.set("DisplayName", std::string("Projector"));
    const Rect before{100, 100, 800, 600};
    const auto window = addWindow(pid, before);
    launchAndSettle();

    controller->tileNow(true);

    EXPECT_EQ(store.statusMessage(), "Selected display is disconnected");
    // Zero means that nothing was queued: the message is set within tileNow itself, and no toast
    // appears although feedback was asked for.
    EXPECT_EQ(finishWork(), 0u);
    EXPECT_FALSE(store.isTiling());
    EXPECT_FALSE(frameChanged(window, before));
    EXPECT_THAT(overlay.toasts, IsEmpty());
}

TEST_F(TilingPassTest, APartialPassIsRetriedAtMostThreeTimes)
{
    // The only window can't be resized, so every pass stays incomplete and the retries go on until
    // their limit.
    desktop->addWindow({.pid = pid, .frame = {900, 200, 700, 500}, .resizable = false});
    launchAndSettle();
    const CapturedLog log;

    controller->tileNow(false);
    std::size_t passes = finishWork();
    // A retry becomes due only as the simulated clock moves. Ten steps add up to 3.5 seconds,
    // leaving room for a fourth retry to show up if the limit failed.
    for (int step = 0; step < 10; ++step) {
        clock.advance(350ms);
        passes += finishWork();
    }

    EXPECT_EQ(passes, 4u) << "the command's pass and three retries";
    EXPECT_THAT(log.texts(QtDebugMsg, "controller"),
                ElementsAre("Scheduling retry 1 after partial tile", "Scheduling retry 2 after partial tile",
                            "Scheduling retry 3 after partial tile"));
    EXPECT_EQ(store.statusMessage(), "No resizable windows found");
}

TEST_F(TilingPassTest, AReplacedPassIsDroppedAndOnlyItsSuccessorClearsTheTilingFlag)
{
    const auto first = addWindow(pid, {100, 100, 800, 600});
    launchAndSettle();

    const auto inspected = store.slots();
    ASSERT_EQ(inspected.size(), 1u);

    controller->tileNow(true);
    // Added between the two commands, so that the passes differ: a result with two slots can only
    // come from the second.
    const auto second = addWindow(pid, {400, 300, 800, 600});
    controller->tileNow(true);
    EXPECT_TRUE(store.isTiling());

    // Runs just the first pass to its end. Its result must leave slots, message, overlay and flag
    // untouched.
    ASSERT_TRUE(workerExecutor.runNext());
    ASSERT_TRUE(completionExecutor.runNext());
    EXPECT_TRUE(store.isTiling()) << "the replaced pass must not clear the newer pass's flag";
    EXPECT_EQ(store.slots(), inspected);
    EXPECT_EQ(store.statusMessage(), "Ready");
    EXPECT_THAT(overlay.toasts, IsEmpty());

    finishWork();
    EXPECT_FALSE(store.isTiling());
    ASSERT_EQ(store.slots().size(), 2u);
    // Compared as a set, because the test does not fix which window gets which slot.
    EXPECT_THAT((std::set<std::uint32_t>{store.slots()[0].id, store.slots()[1].id}),
                ::testing::UnorderedElementsAre(first, second));
    EXPECT_EQ(store.statusMessage(), "Tiled 2 windows");
    ASSERT_EQ(overlay.toasts.size(), 1u);
    EXPECT_EQ(overlay.toasts[0].message.title, "Tiled 2 panes");
    ASSERT_EQ(overlay.flashes.size(), 1u);
    EXPECT_EQ(overlay.flashes[0].slots, store.slots());
}

TEST_F(TilingPassTest, OnlyManualPassesReplaceTheUndoFrames)
{
    addWindows(2);
    launchAndSettle();

    controller->tileNow(false);
    finishWork();
    // One saved frame for each of the two windows.
    EXPECT_EQ(store.undoCount(), 2);

    addWindows(1);
    controller->triggerSetAutomatic(true);  // a forced pass that is not manual
    finishWork();
    // The automatic pass covered all three windows, yet the undo count below stays at 2 until the
    // next manual pass raises it to 3.
    EXPECT_EQ(store.slots().size(), 3u);
    EXPECT_EQ(store.undoCount(), 2);

    controller->tileNow(false);
    finishWork();
    EXPECT_EQ(store.undoCount(), 3);
    EXPECT_TRUE(store.canUndo());
}

TEST_F(TilingPassTest, AManualPassActivatesTheRaisedApplicationsOnlyWhileRaisingIsOn)
{
    addWindows(2);
    launchAndSettle();

    controller->tileNow(false);
    finishWork();
    // Both windows belong to one application, which is activated once and not once per window.
    EXPECT_EQ(desktop->callCount(SimCallKind::activation), 1u);

    controller->triggerSetRaiseOnManualTile(false);
    EXPECT_FALSE(store.raiseOnManualTile());
    // Forgets the calls of the first pass, so that the zero counts below apply to the second
    // alone.
    desktop->clearCallLog();
    controller->tileNow(false);
    finishWork();
    EXPECT_EQ(desktop->callCount(SimCallKind::activation), 0u);
    EXPECT_EQ(desktop->callCount(SimCallKind::action), 0u) << "no window raised";
}

TEST_F(TilingPassTest, FeedbackOffShowsNoToastAndNoBadges)
{
    addWindows(2);
    launchAndSettle();

    controller->tileNow(false);
    finishWork();

    // Feedback governs only the overlay; the status message is written either way.
    EXPECT_EQ(store.statusMessage(), "Tiled 2 windows");
    EXPECT_THAT(overlay.toasts, IsEmpty());
    EXPECT_THAT(overlay.flashes, IsEmpty());
}

} // namespace
} // namespace corvella::testing
