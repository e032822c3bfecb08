#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramSession.h"

namespace corvella::x11::testing {
namespace {

constexpr auto shortWhile = std::chrono::milliseconds(800);
constexpr auto settleTime = std::chrono::milliseconds(250);

// The program with trayer along the top edge, which hosts its tray icon.
class ProgramDashboard : public ProgramSession {
protected:
    X11Session::Options sessionOptions() const override { return {.trayHost = true}; }

    // Starts the program over two xterms it does not tile by itself, and
    // waits until its icon is in the tray. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void startWithTwoXterms()
    {
        storeSettings(false);
        xterms = openXterms(2);
        program = &startProgram();
        ASSERT_TRUE(waitUntilObserving(*program, xterms));
        // The tray moves its icons into place after embedding them.
        std::optional<Rect> earlier;
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<Rect> now = trayIcon();
            const bool settled = now && now == earlier;
            earlier = now;
            std::this_thread::sleep_for(settleTime);
            return settled;
        })) << "the icon never settled in the tray";
    }

    // The first viewable window of the program for which `matches` holds.
    std::optional<xcb_window_t> programWindow(const std::function<bool(xcb_window_t)>& matches)
    {
        X11Probe& probe = session->probe();
        for (const xcb_window_t window : probe.viewableWindows()) {
            if (probe.cardinal(window, "_NET_WM_PID") == std::uint32_t(program->pid()) && matches(window)) {
                return window;
            }
        }
        return std::nullopt;
    }

    std::optional<Rect> frameOf(std::optional<xcb_window_t> window)
    {
        return window ? std::optional(session->probe().frame(*window)) : std::nullopt;
    }

    bool hasType(xcb_window_t window, const std::string& type)
    {
        const auto types = session->probe().atoms(window, "_NET_WM_WINDOW_TYPE");
        return !types.empty() && types.front() == session->probe().atom(type);
    }

    // Embedded in the tray host's window, and not managed.
    std::optional<Rect> trayIcon()
    {
        X11Probe& probe = session->probe();
        return frameOf(programWindow(
            [&](xcb_window_t window) { return probe.parent(window) != probe.root() && !managed(window); }));
    }
    std::optional<xcb_window_t> panelWindow()
    {
        return programWindow(
            [&](xcb_window_t window) { return managed(window) && hasType(window, "_NET_WM_WINDOW_TYPE_UTILITY"); });
    }
    std::optional<Rect> panel() { return frameOf(panelWindow()); }
    // A popup of ours at the top of the tree that is no tool tip.
    bool quickMenuShown()
    {
        X11Probe& probe = session->probe();
        return programWindow([&](xcb_window_t window) {
                   return probe.overrideRedirect(window) && probe.parent(window) == probe.root() &&
                       !hasType(window, "_NET_WM_WINDOW_TYPE_TOOLTIP");
               })
            .has_value();
    }
    bool managed(xcb_window_t window)
    {
        const std::vector<xcb_window_t> clients = session->probe().clientList();
        return std::find(clients.begin(), clients.end(), window) != clients.end();
    }
    bool panelShown() { return panel().has_value(); }
    bool panelClosed() { return !panel().has_value(); }

    bool click(double x, double y, int button = 1)
    {
        return session->run({"xdotool", "mousemove", std::to_string(int(x)), std::to_string(int(y)), "click",
                             std::to_string(button)});
    }
    bool clickTrayIcon(int button = 1)
    {
        const Rect icon = trayIcon().value_or(Rect{});
        return click(icon.midX(), icon.midY(), button);
    }
    void openPanel()
    {
        ASSERT_TRUE(clickTrayIcon());
        ASSERT_TRUE(waitUntil([&] { return panelShown(); })) << "the panel did not open";
    }

    std::vector<OpenedWindow> xterms;
    ChildProcess* program = nullptr;
};

TEST_F(ProgramDashboard, ALeftClickOnTheTrayIconOpensThePanelUnderItAndASecondClickClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    const Rect icon = *trayIcon();

    ASSERT_NO_FATAL_FAILURE(openPanel());

    const Rect frame = *panel();
    EXPECT_EQ(frame.y, std::round(icon.maxY()) + 6);
    EXPECT_LE(frame.minX(), icon.midX());
    EXPECT_GE(frame.maxX(), icon.midX());
    // The icon sits at the right end of the top edge: the panel keeps 10 off it.
    EXPECT_EQ(frame.maxX(), 1280 - 10);
    EXPECT_EQ(frame.size(), (Size{436, 584}));
    // It follows the user to every desktop.
    EXPECT_EQ(session->probe().cardinal(*panelWindow(), "_NET_WM_DESKTOP"), 0xFFFFFFFFu);

    ASSERT_TRUE(clickTrayIcon());
    EXPECT_TRUE(waitUntil([&] { return panelClosed(); })) << "the second click left it open";
}

TEST_F(ProgramDashboard, EscapeAndAClickOnAnXtermEachCloseThePanel)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());

    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_TRUE(session->run({"xdotool", "key", "Escape"}));
    EXPECT_TRUE(waitUntil([&] { return panelClosed(); })) << "Escape left it open";

    ASSERT_NO_FATAL_FAILURE(openPanel());
    const Rect xterm = session->probe().frame(xterms.front().window);
    ASSERT_TRUE(click(xterm.minX() + 40, xterm.maxY() - 40));
    EXPECT_TRUE(waitUntil([&] { return panelClosed(); })) << "the click on the xterm left it open";
}

TEST_F(ProgramDashboard, TheTileButtonInThePanelTilesTheXtermsAndLeavesItOpen)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const Rect frame = *panel();

    // The round button at the right end of the header.
    ASSERT_TRUE(click(frame.maxX() - 14 - 12, frame.minY() + 26));

    EXPECT_TRUE(waitUntilTiled(xterms)) << tilingMismatch(xterms);
    EXPECT_FALSE(waitUntil([&] { return panelClosed(); }, shortWhile)) << "tiling closed the panel";
}

TEST_F(ProgramDashboard, ARightClickOnTheTrayIconOpensTheQuickMenu)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());

    ASSERT_TRUE(clickTrayIcon(3));

    EXPECT_TRUE(waitUntil([&] { return quickMenuShown(); })) << "no menu showed";
    EXPECT_TRUE(panelClosed());
    session->run({"xdotool", "key", "Escape"});
}

} // namespace
} // namespace corvella::x11::testing
