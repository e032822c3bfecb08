#include <QApplication>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramSession.h"
#include "state/CorvellaStore.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/DashboardBody.h"
#include "ui/dashboard/LiveGridStageCard.h"
#include "ui/dashboard/MonitorStageCanvas.h"

namespace corvella::x11::testing {
namespace {

// A passing check that the panel stays open waits this out in full, so its length adds directly to
// the test's run time.
constexpr auto shortWhile = std::chrono::milliseconds(800);
constexpr auto settleTime = std::chrono::milliseconds(250);
constexpr auto pointerStep = std::chrono::milliseconds(40);

// The work area below trayer's 24-pixel strip, and the two xterms tiled in
// it: the adaptive grid's cells of 628 x 984 at x 8 and 644, each xterm short
// of its cell by what its 6 x 13 character steps leave (openbox's frame adds
// 2 x 25), the two centred again.
constexpr Rect workArea{0, 24, 1280, 1000};
const std::vector<Rect> twoTiled{{12, 35, 624, 978}, {644, 35, 624, 978}};

// Where the compact dashboard of a panel of `panelSize`, trusted, draws the
// stage's tiles for `count` arranged windows on a display with the usable
// frame `usableFrame`, in the panel's coordinates. The same views lay out
// a dashboard offscreen in this process, at the same resolution as under
// Xvfb.
std::vector<QRectF> stageTileFrames(Size panelSize, const Rect& usableFrame, int count)
{
    // QApplication keeps references to argc and argv, so they are declared before it and outlive
    // it. The strings are arrays because argv needs writable characters.
    int argc = 3;
    char name[] = "corvella_e2e_tests";
    char option[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    const QApplication application(argc, argv);

    CorvellaStore store;
    store.setActiveUsableFrame(usableFrame);
    std::vector<SlotSnapshot> slots;
    for (int slot = 1; slot <= count; ++slot) {
        slots.push_back({.id = std::uint32_t(slot), .slotNumber = slot, .appName = "XTerm"});
    }
    store.setSlots(slots);
    CorvellaDashboardView view(store, ColorSchemes::live());
    view.resize(int(panelSize.width), int(panelSize.height));
    view.show();
    // Showing the view and running the pending events lets the layouts take effect before the
    // tiles are read.
    QCoreApplication::processEvents();

    // Casting to a reference throws std::bad_cast if the stage holds another kind of card.
    auto& card = dynamic_cast<LiveGridStageCard&>(*view.body().liveGridStage().card());
    // Tile frames are relative to the stage, so its offset within the view is added to each.
    const QPointF origin = card.stage().mapTo(&view, QPointF());
    std::vector<QRectF> frames;
    for (const MonitorStageCanvas::Tile& tile : card.stage().tiles()) {
        frames.push_back(tile.frame.translated(origin));
    }
    return frames;
}

// A colour's channels, for comparing screen pixels.
int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int distance = 0;
    // The three low bytes are compared and the top one is ignored: 0x102030 and 0x0F2233 give 1 +
    // 2 + 3 = 6.
    for (const int shift : {0, 8, 16}) {
        distance += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    }
    return distance;
}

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
        // A failed ASSERT leaves just this helper, which is why the caller has to check for fatal
        // failures itself.
        ASSERT_TRUE(waitUntilObserving(*program, xterms));
        // The tray moves its icons into place after embedding them.
        std::optional<Rect> earlier;
        ASSERT_TRUE(waitUntil([&] {
            // Settled means two equal readings in a row, at least settleTime apart. The first
            // round cannot succeed, as there is no earlier reading, and a missing icon never
            // counts as settled.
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
        // Needs startWithTwoXterms to have run, since program is null until then.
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
        // The window type property lists types in order of preference, so the first entry decides.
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
        return programWindow([&](xcb_window_t window) {
            return managed(window) && hasType(window, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
        });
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
    // Where a window's own area starts on the screen, inside its frame.
    QPointF contentOrigin(xcb_window_t window)
    {
        xcb_connection_t* connection = session->probe().connection();
        const Owned<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, session->probe().root(), 0, 0), nullptr));
        return origin ? QPointF(origin->dst_x, origin->dst_y) : QPointF();
    }

    // Presses at `from`, moves to `to` in steps, releases there.
    void drag(QPointF from, QPointF to)
    {
        const auto moveTo = [&](QPointF point) {
            session->run({"xdotool", "mousemove", std::to_string(int(point.x())), std::to_string(int(point.y()))});
            std::this_thread::sleep_for(pointerStep);
        };
        moveTo(from);
        session->run({"xdotool", "mousedown", "1"});
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step) {
            moveTo(from + (to - from) * (double(step) / steps));
        }
        session->run({"xdotool", "mouseup", "1"});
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
    // Points at the process startProgram returned by reference; the fixture does not delete it.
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
    // With the right edge at 1270, this width puts the left edge at 834.
    EXPECT_EQ(frame.size(), (Size{436, 584}));
    // It follows the user to every desktop.
    EXPECT_EQ(session->probe().cardinal(*panelWindow(), "_NET_WM_DESKTOP"), 0xFFFFFFFFu);

    ASSERT_TRUE(clickTrayIcon());
    EXPECT_TRUE(waitUntil([&] { return panelClosed(); })) << "the second click left it open";
}

TEST_F(ProgramDashboard, ThePanelIsAPopupOfTheDesktopThatAltDragDoesNotMove)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    X11Probe& probe = session->probe();
    const xcb_window_t window = *panelWindow();

    // A drop-down menu where the window manager knows one, else a utility
    // window (which is what openbox makes of it).
    EXPECT_EQ(probe.atoms(window, "_NET_WM_WINDOW_TYPE"),
              (std::vector{probe.atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"), probe.atom("_NET_WM_WINDOW_TYPE_UTILITY")}));
    const std::vector<xcb_atom_t> states = probe.atoms(window, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"}) {
        EXPECT_NE(std::find(states.begin(), states.end(), probe.atom(state)), states.end()) << state;
    }
    const std::vector<xcb_atom_t> allowed = probe.atoms(window, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"}) {
        EXPECT_EQ(std::find(allowed.begin(), allowed.end(), probe.atom(action)), allowed.end()) << action;
    }

    // openbox moves a window dragged with Alt held, wherever it is grabbed.
    const Rect frame = *panel();
    const QPointF grip(frame.minX() + 60, frame.minY() + 16);
    ASSERT_TRUE(session->run({"xdotool", "mousemove", std::to_string(int(grip.x())), std::to_string(int(grip.y())),
                              "keydown", "alt", "mousedown", "1"}));
    for (int step = 1; step <= 6; ++step) {
        session->run({"xdotool", "mousemove", std::to_string(int(grip.x()) - 40 * step),
                      std::to_string(int(grip.y()) + 30 * step)});
        std::this_thread::sleep_for(pointerStep);
    }
    ASSERT_TRUE(session->run({"xdotool", "mouseup", "1", "keyup", "alt"}));
    EXPECT_FALSE(waitUntil([&] { return panel() != frame; }, shortWhile)) << "the panel moved";
}

TEST_F(ProgramDashboard, AfterTheWindowManagerClosesThePanelOneClickOpensItAgain)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_TRUE(waitUntil([&] { return session->probe().activeWindow() == panelWindow(); }))
        << "the panel never took the focus";

    ASSERT_TRUE(session->run({"xdotool", "key", "alt+F4"}));
    ASSERT_TRUE(waitUntil([&] { return panelClosed(); })) << "Alt+F4 left the panel open";
    // Had the panel's controller missed the close, this click would close
    // the panel it still took for open, and nothing would show.
    ASSERT_TRUE(clickTrayIcon());
    EXPECT_TRUE(waitUntil([&] { return panelShown(); })) << "the click after Alt+F4 did not open the panel";
}

TEST_F(ProgramDashboard, TheSettingsWindowMovesWhenDraggedByItsBackgroundAndNotByItsControls)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+comma"}));
    // The program's other managed window.
    std::optional<xcb_window_t> settings;
    ASSERT_TRUE(waitUntil([&] {
        settings = programWindow([&](xcb_window_t window) { return managed(window) && window != panelWindow(); });
        return settings.has_value();
    })) << "the settings window did not open";
    X11Probe& probe = session->probe();
    ASSERT_TRUE(waitUntil([&] { return probe.activeWindow() == settings; }));
    const Rect before = probe.frame(*settings);

    // The sidebar below its last row is bare background (points of the
    // 688 × 524 window, the Layouts pane showing).
    const QPointF background = contentOrigin(*settings) + QPointF(75, 350);
    drag(background, background + QPointF(-120, 60));
    ASSERT_TRUE(waitUntil([&] { return probe.frame(*settings).origin() == Point{before.x - 120, before.y + 60}; }))
        << "dragging the background did not move the window";

    // The gap slider's knob takes its own drags.
    const Rect moved = probe.frame(*settings);
    const QPointF sliderKnob = contentOrigin(*settings) + QPointF(359, 327);
    drag(sliderKnob, sliderKnob + QPointF(80, 60));
    EXPECT_FALSE(waitUntil([&] { return probe.frame(*settings) != moved; }, shortWhile))
        << "dragging the gap slider moved the window";
}

TEST_F(ProgramDashboard, EscapeAndAClickOnAnXtermEachCloseThePanel)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());

    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_TRUE(session->run({"xdotool", "key", "Escape"}));
    EXPECT_TRUE(waitUntil([&] { return panelClosed(); })) << "Escape left it open";

    // One click has to be enough here, so closing by Escape must leave the icon ready to open the
    // panel again.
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

    EXPECT_TRUE(waitUntilAt(xterms, twoTiled)) << framesMismatch(xterms, twoTiled);
    EXPECT_FALSE(waitUntil([&] { return panelClosed(); }, shortWhile)) << "tiling closed the panel";
}

TEST_F(ProgramDashboard, DraggingATileOntoAnotherOnTheStageSwapsTheirXtermsAndReTilesThem)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());
    ASSERT_TRUE(session->run({"xdotool", "key", "ctrl+alt+6"}));
    ASSERT_TRUE(waitUntilAt(xterms, twoTiled)) << framesMismatch(xterms, twoTiled);
    ASSERT_EQ(session->probe().workArea(), workArea);
    const xcb_window_t first = *xtermAt(xterms, twoTiled[0]);
    const xcb_window_t second = *xtermAt(xterms, twoTiled[1]);
    ASSERT_NE(first, second);

    ASSERT_NO_FATAL_FAILURE(openPanel());
    const Rect frame = *panel();
    const std::vector<QRectF> tiles = stageTileFrames(frame.size(), workArea, int(xterms.size()));
    ASSERT_EQ(tiles.size(), xterms.size());
    const auto onScreen = [&](QPointF point) { return QPointF(frame.x + point.x(), frame.y + point.y()); };
    const QPointF from = onScreen(tiles[0].center());
    const QPointF to = onScreen(tiles[1].center());

    // The stage shows a tile, not its bare panel, where each window is.
    ASSERT_TRUE(waitUntil([&] {
        const std::uint32_t stagePanel =
            session->probe().screenPixel(int(onScreen(tiles[0].topLeft()).x()) - 2, int(from.y()));
        return std::all_of(tiles.begin(), tiles.end(), [&](const QRectF& tile) {
            const QPointF centre = onScreen(tile.center());
            return channelDistance(session->probe().screenPixel(int(centre.x()), int(centre.y())), stagePanel) > 12;
        });
    })) << "the stage shows no tiles where the windows are";

    const auto moveTo = [&](QPointF point) {
        session->run({"xdotool", "mousemove", std::to_string(int(point.x())), std::to_string(int(point.y()))});
        std::this_thread::sleep_for(pointerStep);
    };
    moveTo(from);
    ASSERT_TRUE(session->run({"xdotool", "mousedown", "1"}));
    constexpr int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        moveTo(from + (to - from) * (double(step) / steps));
    }
    std::this_thread::sleep_for(settleTime);
    ASSERT_TRUE(session->run({"xdotool", "mouseup", "1"}));

    EXPECT_TRUE(waitUntil([&] { return xtermAt(xterms, twoTiled[0]) == second && xtermAt(xterms, twoTiled[1]) == first; }))
        << "the xterms did not swap: " << framesMismatch(xterms, twoTiled);
    EXPECT_TRUE(panelShown());
}

TEST_F(ProgramDashboard, ARightClickOnTheTrayIconOpensTheQuickMenu)
{
    ASSERT_NO_FATAL_FAILURE(startWithTwoXterms());

    ASSERT_TRUE(clickTrayIcon(3));

    EXPECT_TRUE(waitUntil([&] { return quickMenuShown(); })) << "no menu showed";
    // Checked once the menu has had time to appear, so it shows that the right click did not open
    // the panel too.
    EXPECT_TRUE(panelClosed());
    // Dismisses the menu before the session ends; no check depends on it, so the result is
    // ignored.
    session->run({"xdotool", "key", "Escape"});
}

} // namespace
} // namespace corvella::x11::testing
