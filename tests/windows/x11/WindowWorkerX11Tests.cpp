#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TiledArrangement.h"
#include "X11BackendTest.h"
#include "core/DisplaySelection.h"
#include "core/Grid.h"
#include "platform/ManualExecutor.h"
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

    std::optional<TileResult> tile(TileRequest request)
    {
        std::optional<TileResult> result;
        worker->tile(std::move(request), [&](TileResult finished) { result = std::move(finished); });
        pumpUntil([&] {
            completions.drain();
            return result.has_value();
        }, std::chrono::seconds(30));
        return result;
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
    ASSERT_EQ(usableFrame.y, 40);

    TileRequest request{.visible = visible, .targetDisplayFrame = displayFrame, .targetUsableFrame = usableFrame};
    const auto result = tile(request);

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->arrangedIDs.size(), 3u);
    EXPECT_EQ(result->movedCount, 3);
    const auto cells = Grid::cells(usableFrame, 3, request.gap, request.outerMargin, request.preset);
    ASSERT_EQ(result->slots.size(), cells.size());
    std::vector<PlacedWindow> placed;
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        placed.push_back(placedWindow(session->probe(), result->slots[slot].id));
        EXPECT_EQ(result->slots[slot].plannedCell, cells[slot]);
        EXPECT_EQ(result->slots[slot].actualFrame, placed.back().frame);
    }
    EXPECT_EQ(arrangementMismatch(placed, cells, usableFrame, request.gap, request.preset), "");

    // Each window kept a size short of its cell, yet every row of windows, and
    // the block of rows, sits in the middle of the usable frame.
    std::map<double, std::vector<Rect>> rows;
    Rect block = placed.front().frame;
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        rows[cells[slot].y].push_back(placed[slot].frame);
        block = united(block, placed[slot].frame);
    }
    for (const auto& [top, row] : rows) {
        const Rect extent = std::accumulate(row.begin(), row.end(), row.front(), united);
        EXPECT_NEAR(extent.minX() - usableFrame.minX(), usableFrame.maxX() - extent.maxX(), 1) << "row at " << top;
    }
    EXPECT_NEAR(block.minY() - usableFrame.minY(), usableFrame.maxY() - block.maxY(), 1);
}

} // namespace
} // namespace corvella::x11::testing
