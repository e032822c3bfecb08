/*
 * Checks the on-screen window list against real windows in an X11 session. The tests open windows
 * through xterm or a scripted client, wait where a window manager has to act first, then take one
 * snapshot and compare it with what the session's probe reports. Between them they cover stacking
 * order, frames, owners, layers and the windows that must be absent.
 */
#include <algorithm>

#include "X11BackendTest.h"

namespace corvella::x11::testing {
namespace {

using WindowList = X11BackendTest;

// The result points into the given vector, so it is valid only while that vector lives unchanged;
// a window that is not listed gives null.
const WindowListEntry* entryFor(const std::vector<WindowListEntry>& entries, xcb_window_t window)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const WindowListEntry& entry) { return entry.windowNumber == window; });
    return found == entries.end() ? nullptr : &*found;
}

TEST_F(WindowList, ListsXtermsFrontToBackWithTheirOwnersAndFramesIncludingDecorations)
{
    const OpenedWindow back = session->openXterm("back", "80x24+100+100");
    // Opened last, this window is on top and must therefore come first in the list.
    const OpenedWindow front = session->openXterm("front", "60x20+400+300");

    const auto entries = platform->windowServer->onScreenWindows();

    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].windowNumber, front.window);
    EXPECT_EQ((*entries)[1].windowNumber, back.window);
    for (const auto& [opened, entry] : {std::pair{front, (*entries)[0]}, std::pair{back, (*entries)[1]}}) {
        EXPECT_EQ(entry.ownerPid, opened.pid);
        EXPECT_EQ(entry.layer, 0);
        EXPECT_EQ(entry.bounds, session->probe().frame(opened.window));
    }
    // The frame is wider than the client: openbox's title bar and borders count.
    const Rect frame = *(*entries)[1].bounds;
    EXPECT_EQ(frame.origin(), (Point{100, 100}));
    // The geometry asks for 24 rows; at 13 pixels a row the text alone takes 312, and the frame
    // must be taller than that.
    EXPECT_GT(frame.height, 24 * 13);
}

TEST_F(WindowList, LeavesOutMinimisedWindowsAndWindowsOfOtherDesktops)
{
    const OpenedWindow shown = session->openXterm("shown");
    const OpenedWindow minimised = session->openXterm("minimised");
    const OpenedWindow elsewhere = session->openXterm("elsewhere");
    ASSERT_TRUE(session->run({"xdotool", "windowminimize", std::to_string(minimised.window)}));
    // Desktops count from zero, so 1 is the second one, while the session shows the first.
    ASSERT_TRUE(session->run({"xdotool", "set_desktop_for_window", std::to_string(elsewhere.window), "1"}));
    // Minimising and moving to a desktop are requests that the window manager carries out in its
    // own time. Listing before both properties have changed could still find all three windows.
    ASSERT_TRUE(waitUntil([&] { return session->probe().cardinal(elsewhere.window, "_NET_WM_DESKTOP") == 1u; }));
    ASSERT_TRUE(waitUntil([&] {
        const auto states = session->probe().atoms(minimised.window, "_NET_WM_STATE");
        return std::count(states.begin(), states.end(), session->probe().atom("_NET_WM_STATE_HIDDEN")) == 1;
    }));

    const auto entries = platform->windowServer->onScreenWindows();

    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().windowNumber, shown.window);
}

TEST_F(WindowList, FindsOwnersThroughTheServerAndPutsDocksOnAnotherLayer)
{
    TestClient& client = session->testClient();
    const xcb_window_t main = client.open("window main 400 300", session->probe());
    const xcb_window_t dialog = client.open("dialog question main", session->probe());
    const xcb_window_t dock = client.open("dock panel 30", session->probe());

    const auto entries = platform->windowServer->onScreenWindows();

    ASSERT_TRUE(entries.has_value());
    for (const xcb_window_t window : {main, dialog, dock}) {
        const WindowListEntry* entry = entryFor(*entries, window);
        ASSERT_NE(entry, nullptr);
        // The client's _NET_WM_PID is not vouched for by WM_CLIENT_MACHINE,
        // so the server's record of the connection is what counts.
        EXPECT_EQ(entry->ownerPid, client.pid());
    }
    // The loop above has asserted an entry for each of the three windows, so these lookups can be
    // dereferenced.
    EXPECT_EQ(entryFor(*entries, main)->layer, 0);
    EXPECT_EQ(entryFor(*entries, dialog)->layer, 0);
    EXPECT_NE(entryFor(*entries, dock)->layer, 0);
}

} // namespace
} // namespace corvella::x11::testing
