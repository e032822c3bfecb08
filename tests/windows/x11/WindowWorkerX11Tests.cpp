#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GeometryTraffic.h"
#include "ManualExecutor.h"
#include "X11BackendTest.h"
#include "core/DisplaySelection.h"
#include "platform/ThreadExecutor.h"
#include "windows/DisplayBridge.h"
#include "windows/TerminalWindows.h"
#include "windows/WindowWorker.h"

namespace corvella::x11::testing {
namespace {

Rect united(const Rect& a, const Rect& b)
{
    const double left = std::min(a.minX(), b.minX());
    const double top = std::min(a.minY(), b.minY());
    return Rect{left, top, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - top};
}

// The worker on a thread of its own over the X11 backend, its results handed
// back to the test's thread as the application's main thread gets them.
class WindowWorkerOnX11 : public X11BackendTest {
protected:
    void SetUp() override
    {
        X11BackendTest::SetUp();
        workerExecutor = std::make_unique<ThreadExecutor>();
        worker = std::make_unique<WindowWorker>(services(), *workerExecutor, completions);
    }

    void TearDown() override
    {
        worker.reset();
        workerExecutor.reset();
        X11BackendTest::TearDown();
    }

    WindowSystemServices services()
    {
        return WindowSystemServices{*platform->accessibility, *platform->windowServer, *platform->workspace};
    }

    // The pass's result, once a round trip on the worker's connection has
    // made sure that the server has everything the pass sent.
    std::optional<TileResult> tile(TileRequest request)
    {
        std::optional<TileResult> result;
        std::atomic<bool> sent = false;
        worker->tile(std::move(request), [&](TileResult finished) { result = std::move(finished); });
        workerExecutor->post([&] {
            platform->accessibility->isTrusted();
            sent = true;
        });
        pumpUntil([&] {
            completions.drain();
            return result.has_value() && sent;
        }, std::chrono::seconds(30));
        return result;
    }

    // The windows of every application, once there are `count` of them.
    std::vector<VisibleWindow> visibleWindows(std::size_t count)
    {
        std::vector<VisibleWindow> visible;
        EXPECT_TRUE(waitUntil([&] {
            visible = TerminalWindows::visible(services(), AppScopeMode::allVisible, {});
            return visible.size() == count;
        }));
        return visible;
    }

    // The primary screen's frame and usable frame in the worker's top-left
    // coordinates, as the controller gives them.
    std::pair<Rect, Rect> primaryFrames()
    {
        const auto displays = DisplayBridge::currentDisplays(*platform->screens);
        if (displays.empty()) {
            return {};
        }
        const Rect primary = displays.front().frame;
        return {DisplaySelection::topLeftRect(primary, primary),
                DisplaySelection::topLeftRect(displays.front().visibleFrame, primary)};
    }

    ManualExecutor completions;
    std::unique_ptr<ThreadExecutor> workerExecutor;
    std::unique_ptr<WindowWorker> worker;
};

TEST_F(WindowWorkerOnX11, TilesThreeXtermsIntoTheAdaptiveGridOfTheUsableFrameWithTheRowsCentred)
{
    // A dock along the top makes the usable frame differ from the screen's.
    session->testClient().open("dock panel 40", session->probe());
    ASSERT_TRUE(waitUntil([&] { return session->probe().workArea().value_or(Rect{}).y == 40; }));
    for (const auto& [title, geometry] : {std::pair{"first", "80x24+40+60"}, std::pair{"second", "60x20+500+400"},
                                          std::pair{"third", "100x30+200+600"}}) {
        session->openXterm(title, geometry);
    }
    const std::vector<std::string> terminal{"com.apple.Terminal"};
    std::vector<VisibleWindow> visible;
    ASSERT_TRUE(waitUntil([&] {
        visible = TerminalWindows::visible(services(), AppScopeMode::selected, terminal);
        return visible.size() == 3;
    }));
    const auto [displayFrame, usableFrame] = primaryFrames();
    ASSERT_EQ(usableFrame, (Rect{0, 40, 1280, 984}));

    TileRequest request{
        .arrangement = {.visible = visible, .targetDisplayFrame = displayFrame, .targetUsableFrame = usableFrame}};
    const auto result = tile(request);

    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(result->arrangedIDs.size(), 3u);
    EXPECT_EQ(result->movedCount, 3);
    // The adaptive grid's cells in the 1280 x 984 usable frame below the dock:
    // two of 628 x 480 over one of 1264 x 480. xterm grows in characters of
    // 6 x 13 pixels and openbox adds 2 x 25 pixels of frame, so each window
    // stops short of its cell and the rows are centred around what they kept.
    const std::vector<Rect> cells{{8, 48, 628, 480}, {644, 48, 628, 480}, {8, 536, 1264, 480}};
    const std::vector<Rect> landed{{12, 57, 624, 471}, {644, 57, 624, 471}, {10, 536, 1260, 471}};
    ASSERT_EQ(result->slots.size(), cells.size());
    std::vector<Rect> placed;
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        placed.push_back(session->probe().frame(result->slots[slot].id));
        EXPECT_EQ(result->slots[slot].plannedCell, cells[slot]) << "slot " << slot + 1;
        EXPECT_EQ(placed.back(), landed[slot]) << "slot " << slot + 1;
        EXPECT_EQ(result->slots[slot].actualFrame, placed.back()) << "slot " << slot + 1;
    }

    // Each window kept a size short of its cell, yet every row of windows, and
    // the block of rows, sits in the middle of the usable frame.
    std::map<double, std::vector<Rect>> rows;
    Rect block = placed.front();
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        rows[cells[slot].y].push_back(placed[slot]);
        block = united(block, placed[slot]);
    }
    for (const auto& [top, row] : rows) {
        const Rect extent = std::accumulate(row.begin(), row.end(), row.front(), united);
        EXPECT_NEAR(extent.minX() - usableFrame.minX(), usableFrame.maxX() - extent.maxX(), 1) << "row at " << top;
    }
    EXPECT_NEAR(block.minY() - usableFrame.minY(), usableFrame.maxY() - block.maxY(), 1);
}

TEST_F(WindowWorkerOnX11, APassAsksTheWindowManagerOnceForEachWindowItMoves)
{
    for (const auto& [title, geometry] : {std::pair{"first", "80x24+40+60"}, std::pair{"second", "60x20+500+400"},
                                          std::pair{"third", "100x30+200+600"}, std::pair{"fourth", "50x10+10+10"}}) {
        session->openXterm(title, geometry);
    }
    const auto [displayFrame, usableFrame] = primaryFrames();
    TileRequest request{.arrangement = {.visible = visibleWindows(4), .targetDisplayFrame = displayFrame,
                                        .targetUsableFrame = usableFrame},
                        .raiseWindows = true};
    GeometryTraffic traffic;

    const auto result = tile(request);

    // Every xterm keeps a size short of its cell and is repacked: its move,
    // resize and repacked move are one request.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->movedCount, 4);
    EXPECT_EQ(traffic.takeCounts().geometryRequests, 4);
    // Cells of 628 x 500 at x 8 and 644, y 8 and 516, each xterm short of its
    // cell by what its character steps leave, the rows centred again.
    const std::vector<Rect> landed{{12, 11, 624, 497}, {644, 11, 624, 497}, {12, 516, 624, 497}, {644, 516, 624, 497}};
    ASSERT_EQ(result->slots.size(), landed.size());
    for (std::size_t slot = 0; slot < landed.size(); ++slot) {
        EXPECT_EQ(session->probe().frame(result->slots[slot].id), landed[slot]) << "slot " << slot + 1;
        EXPECT_EQ(result->slots[slot].actualFrame, landed[slot]) << "slot " << slot + 1;
    }
}

TEST_F(WindowWorkerOnX11, WindowsWithSizeRulesOfTheirOwnLandWhereTheRulesAllow)
{
    const OpenedWindow xterm = session->openXterm("stepped", "80x24+40+60");
    const xcb_window_t aspect = session->testClient().open("aspect ratio 400 300 4 3", session->probe());
    const xcb_window_t capped = session->testClient().open("capped capped 400 300 500 350", session->probe());
    const auto visible = visibleWindows(3);
    const auto [displayFrame, usableFrame] = primaryFrames();
    TileRequest request{.arrangement = {.visible = visible, .targetDisplayFrame = displayFrame,
                                        .targetUsableFrame = usableFrame,
                                        .previousOrder = {xterm.window, aspect, capped}}};

    const auto result = tile(request);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->movedCount, 3);
    ASSERT_TRUE(awaitWindowManager());
    // Cells (8, 8, 628, 500), (644, 8, 628, 500) and (8, 516, 1264, 500).
    // xterm grows in characters of 6 x 13 pixels; the 4:3 window keeps its
    // width and fits its height; the other stops at 500 x 350; openbox adds
    // 2 x 25 pixels of frame. The rows are centred around what they kept.
    const std::vector<Rect> landed{{10, 72, 624, 497}, {642, 73, 628, 494}, {389, 577, 502, 375}};
    ASSERT_EQ(result->slots.size(), landed.size());
    for (std::size_t slot = 0; slot < landed.size(); ++slot) {
        EXPECT_EQ(session->probe().frame(result->slots[slot].id), landed[slot]) << "slot " << slot + 1;
        EXPECT_EQ(result->slots[slot].actualFrame, landed[slot]) << "slot " << slot + 1;
    }
}

TEST_F(WindowWorkerOnX11, ATiledArrangementStaysStillThroughLaterPassesAndRetries)
{
    for (const std::string title : {"one", "two", "three", "four"}) {
        session->openXterm(title);
    }
    // Visible but never bound: every pass over these windows is partial.
    session->testClient().open("fixed palette 300 200", session->probe());
    const auto [displayFrame, usableFrame] = primaryFrames();
    TileRequest request{.arrangement = {.visible = visibleWindows(5), .targetDisplayFrame = displayFrame,
                                        .targetUsableFrame = usableFrame}};
    const auto tiled = tile(request);
    ASSERT_TRUE(tiled.has_value());
    ASSERT_EQ(tiled->movedCount, 4);
    ASSERT_TRUE(awaitWindowManager());
    GeometryTraffic traffic;

    // A second forced pass, then the three retries of a partial pass.
    for (int pass = 0; pass < 4; ++pass) {
        request.arrangement.visible = visibleWindows(5);
        request.arrangement.previousOrder = tiled->arrangedIDs;
        const auto again = tile(request);

        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->matchedCount, 4);
        EXPECT_EQ(again->movedCount, 4);
        EXPECT_EQ(again->slots, tiled->slots);
        EXPECT_EQ(traffic.takeCounts(), GeometryTraffic::Counts{}) << "pass " << pass + 2;
    }
}

TEST_F(WindowWorkerOnX11, AWindowManagerThatStopsAnsweringHoldsAPassNoLongerThanTheTimeOut)
{
    const OpenedWindow maximised = session->openXterm("maximised");
    session->openXterm("second", "60x20+500+400");
    session->openXterm("third", "60x20+200+600");
    session->probe().changeState(maximised.window, true, "_NET_WM_STATE_MAXIMIZED_VERT");
    session->probe().changeState(maximised.window, true, "_NET_WM_STATE_MAXIMIZED_HORZ");
    ASSERT_TRUE(waitUntil([&] { return session->probe().frame(maximised.window).width == 1280; }));
    const auto [displayFrame, usableFrame] = primaryFrames();
    TileRequest request{.arrangement = {.visible = visibleWindows(3), .targetDisplayFrame = displayFrame,
                                        .targetUsableFrame = usableFrame}};

    session->pauseWindowManager();
    // Restoring the maximised window waits for the window manager, as long as
    // the time-out lets it; nothing else waits.
    const auto result = tile(request);
    session->resumeWindowManager();

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->movedCount, 3);
    ASSERT_TRUE(awaitWindowManager());
    EXPECT_TRUE(session->probe().atoms(maximised.window, "_NET_WM_STATE").empty());
    for (const SlotSnapshot& slot : result->slots) {
        if (slot.id != maximised.window) {
            EXPECT_EQ(session->probe().frame(slot.id), slot.actualFrame);
        }
    }

    // The maximised window was placed with what could be known of it while
    // the window manager did not answer; the next pass puts it right.
    request.arrangement.visible = visibleWindows(3);
    const auto next = tile(request);
    ASSERT_TRUE(next.has_value());
    ASSERT_TRUE(awaitWindowManager());
    // Cells (8, 8, 628, 500), (644, 8, 628, 500) and (8, 516, 1264, 500), each
    // xterm short of its cell by what its character steps leave.
    const std::vector<Rect> landed{{12, 11, 624, 497}, {644, 11, 624, 497}, {10, 516, 1260, 497}};
    ASSERT_EQ(next->slots.size(), landed.size());
    for (std::size_t slot = 0; slot < landed.size(); ++slot) {
        EXPECT_EQ(session->probe().frame(next->slots[slot].id), landed[slot]) << "slot " << slot + 1;
    }
}

} // namespace
} // namespace corvella::x11::testing
