// One tiling pass of ours on real windows, side by side with other tools making
// the same arrangement of the same windows in the same run: a private X session
// (Xvfb, openbox) with 4 and then 6 xterms, scattered before every run, tiled
// by
//   - the corvella program itself, on its tile hot key pressed by xdotool:
//     from the key press reaching the server to the last window in place;
//   - the WindowWorker over the X11 backend in this process: from `tile` to
//     its completion;
//   - x-tile in its grid mode, and a loop of wmctrl calls into our cells: from
//     starting the tool to the last window in place.
// A window is in place when the window manager last changed its frame; the
// frames are followed from a connection of our own (FrameWatch).
//
// Then, on the windows that pass left, one more pass of each of ours: it should
// send the window manager no geometry request and change no frame, as counted
// from another connection of our own (GeometryTraffic).
//
// Last, over the tiled xterms, what a click on the program's tray icon (in
// trayer) opens: the dashboard panel mapped and its first frame on the screen,
// and the quick menu mapped, without a compositor and then with xcompmgr
// (TrayOpening).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchDesk.h"
#include "ChildOutputLog.h"
#include "ChildProcess.h"
#include "FrameWatch.h"
#include "GeometryTraffic.h"
#include "TiledArrangement.h"
#include "TrayOpening.h"
#include "X11Session.h"
#include "app/UserDefaults.h"
#include "core/DisplaySelection.h"
#include "core/Grid.h"
#include "platform/PlatformFactory.h"
#include "platform/ThreadExecutor.h"
#include "windows/DisplayBridge.h"
#include "windows/ManagedApp.h"
#include "windows/TerminalWindows.h"
#include "windows/WindowWorker.h"

namespace corvella::bench {
namespace {

using x11::testing::ChildProcess;
using x11::testing::GeometryTraffic;
using x11::testing::X11Session;
using Clock = FrameWatch::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int runsPerTool = 5;
constexpr std::array windowCounts{4, 6};
// A pass has ended once no window has moved for this long.
constexpr auto placedQuiet = std::chrono::milliseconds(500);
constexpr auto passTimeout = std::chrono::seconds(20);
constexpr int hotKeyAttempts = 20;
constexpr int trayRuns = 9;

struct Run {
    std::optional<Milliseconds> time;
    bool placed = false;
};

struct Contender {
    std::string name;
    std::function<Run()> measure;
    std::vector<Run> runs;
};

struct DisplayFrames {
    Rect frame;
    Rect usableFrame;
};

// The primary screen as the controller computes its target display.
DisplayFrames primaryDisplay(Screens& screens)
{
    const auto displays = DisplayBridge::currentDisplays(screens);
    if (displays.empty()) {
        throw std::runtime_error("the X11 backend sees no screen");
    }
    const Rect primary = displays.front().frame;
    return {DisplaySelection::topLeftRect(primary, primary),
            DisplaySelection::topLeftRect(displays.front().visibleFrame, primary)};
}

// Our way of placing windows, as the hot key's pass leaves them.
bool tiledByUs(X11Session& session, const BenchDesk& desk)
{
    std::vector<x11::testing::PlacedWindow> placed;
    for (const xcb_window_t window : desk.windows()) {
        placed.push_back(x11::testing::placedWindow(session.probe(), window));
    }
    return x11::testing::arrangementMismatch(placed, desk.cells(), desk.usableFrame(), Grid::defaultGap,
                                             Grid::defaultPreset)
        .empty();
}

// The program started from the built binary, tiling only on the hot key.
std::unique_ptr<ChildProcess> startCorvella()
{
    UserDefaults defaults(UserDefaults::defaultFile());
    defaults.set("AutomaticTiling", false);
    defaults.set("HasCompletedOnboarding", true);
    if (!defaults.lastWriteError().empty()) {
        throw std::runtime_error("cannot write the program's settings: " + defaults.lastWriteError());
    }
    return std::make_unique<ChildProcess>(std::vector<std::string>{CORVELLA_PROGRAM}, ChildProcess::Options{});
}

Run tileByHotKey(X11Session& session, BenchDesk& desk, FrameWatch& watch)
{
    watch.clearTimes();
    if (!session.run({"xdotool", "key", "ctrl+alt+6"})) {
        return {};
    }
    const auto cells = desk.cells();
    x11::testing::waitUntil([&] { return desk.holdsOneWindowPerCell(cells); }, passTimeout);
    watch.waitForQuiet(placedQuiet, passTimeout);
    const auto pressed = watch.lastKeyPress();
    const auto changed = watch.lastChange();
    if (!pressed || !changed) {
        return {};
    }
    return {Milliseconds(*changed - *pressed), tiledByUs(session, desk)};
}

// Presses the hot key until the program, which installs it during its
// launch, answers; false when it never does.
bool awaitHotKey(X11Session& session, BenchDesk& desk, std::mt19937& random)
{
    for (int attempt = 0; attempt < hotKeyAttempts; ++attempt) {
        desk.shuffle(random);
        session.run({"xdotool", "key", "ctrl+alt+6"});
        const auto cells = desk.cells();
        if (x11::testing::waitUntil([&] { return desk.holdsOneWindowPerCell(cells); }, std::chrono::seconds(1))) {
            return true;
        }
    }
    return false;
}

// Runs the commands one after the other; the time from the first start to
// the last frame change.
Run timeCommands(const BenchDesk& desk, FrameWatch& watch, const std::vector<std::vector<std::string>>& commands,
                 const std::vector<Rect>& expectedCells)
{
    watch.clearTimes();
    const auto start = Clock::now();
    for (const auto& command : commands) {
        if (x11::testing::runProgram(command, passTimeout) != 0) {
            return {};
        }
    }
    watch.waitForQuiet(placedQuiet, passTimeout);
    const auto changed = watch.lastChange();
    if (!changed) {
        return {};
    }
    return {Milliseconds(*changed - start), desk.holdsOneWindowPerCell(expectedCells)};
}

// The worker of the program, over the X11 backend of this process, given the
// request the hot key's pass makes with the default settings.
class InProcessTiler {
public:
    InProcessTiler(Platform& platform, DisplayFrames display)
        : platform_(platform),
          services_{*platform.accessibility, *platform.windowServer, *platform.workspace},
          display_(display),
          worker_(services_, jobs_, completions_)
    {
        for (const ManagedApp& app : ManagedApp::terminals()) {
            terminals_.push_back(app.bundleID);
        }
    }

    Run tile(X11Session& session, const BenchDesk& desk, FrameWatch& watch)
    {
        const auto [end, result] = runPass();
        watch.waitForQuiet(placedQuiet, passTimeout);
        const bool placed = result.movedCount == desk.windowCount() && tiledByUs(session, desk);
        return {Milliseconds(end - start_), placed};
    }

    // The time the pass ended, and what it did.
    std::pair<Clock::time_point, TileResult> runPass()
    {
        platform_.eventSource->dispatchPending();
        TileRequest request{
            .arrangement =
                {
                    .visible = TerminalWindows::visible(services_, AppScopeMode::selected, terminals_),
                    .targetDisplayFrame = display_.frame,
                    .targetUsableFrame = display_.usableFrame,
                },
            .raiseWindows = true,
        };
        std::promise<std::pair<Clock::time_point, TileResult>> finished;
        auto outcome = finished.get_future();
        start_ = Clock::now();
        worker_.tile(std::move(request),
                     [&finished](TileResult result) { finished.set_value({Clock::now(), std::move(result)}); });
        return outcome.get();
    }

private:
    Platform& platform_;
    WindowSystemServices services_;
    DisplayFrames display_;
    std::vector<std::string> terminals_;
    Clock::time_point start_;
    // The worker's jobs post their results to the completion thread, so that
    // thread goes last.
    ThreadExecutor completions_;
    ThreadExecutor jobs_;
    WindowWorker worker_;
};

// adaptiveGrid puts 4 and 6 windows in two rows on a landscape screen.
std::pair<int, int> rowsAndColumns(int windowCount) { return {2, windowCount / 2}; }

std::vector<Contender> contenders(X11Session& session, BenchDesk& desk, FrameWatch& watch, InProcessTiler& tiler)
{
    const auto [rows, columns] = rowsAndColumns(desk.windowCount());
    const std::string xTileName = "x-tile g " + std::to_string(rows) + " " + std::to_string(columns);
    std::vector<Contender> list;
    list.push_back({"corvella, Ctrl+Alt+6 by xdotool", [&] { return tileByHotKey(session, desk, watch); }, {}});
    list.push_back({"WindowWorker in process", [&] { return tiler.tile(session, desk, watch); }, {}});
    list.push_back({xTileName, [&desk, &watch, rows, columns] {
                        return timeCommands(desk, watch,
                                            {{"x-tile", "g", std::to_string(rows), std::to_string(columns)}},
                                            desk.evenGrid(rows, columns));
                    }, {}});
    list.push_back({"wmctrl -e loop, our cells", [&desk, &watch] {
                        std::vector<std::vector<std::string>> calls;
                        const auto cells = desk.cells();
                        for (std::size_t index = 0; index < cells.size(); ++index) {
                            calls.push_back(desk.wmctrlCommand(desk.windows()[index], cells[index]));
                        }
                        return timeCommands(desk, watch, calls, cells);
                    }, {}});
    return list;
}

std::vector<double> sortedTimes(const std::vector<Run>& runs)
{
    std::vector<double> times;
    for (const Run& run : runs) {
        if (run.time) {
            times.push_back(run.time->count());
        }
    }
    std::sort(times.begin(), times.end());
    return times;
}

std::optional<double> median(const std::vector<double>& sorted)
{
    if (sorted.empty()) {
        return std::nullopt;
    }
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

void printRow(std::FILE* out, const Contender& contender, std::optional<double> ours, int runs = runsPerTool)
{
    const auto times = sortedTimes(contender.runs);
    const auto middle = median(times);
    const auto placed =
        std::count_if(contender.runs.begin(), contender.runs.end(), [](const Run& run) { return run.placed; });
    std::fprintf(out, "  %-32s", contender.name.c_str());
    if (middle) {
        std::fprintf(out, " %9.1f %8.1f", *middle, times.front());
    } else {
        std::fprintf(out, " %9s %8s", "-", "-");
    }
    std::fprintf(out, "   %zu/%d   %ld/%d", times.size(), runs, static_cast<long>(placed), runs);
    if (middle && ours && *ours > 0) {
        std::fprintf(out, " %7.2fx  ", *middle / *ours);
    } else {
        std::fprintf(out, " %8s  ", "-");
    }
    for (const Run& run : contender.runs) {
        if (run.time) {
            std::fprintf(out, " %.1f", run.time->count());
        } else {
            std::fprintf(out, " -");
        }
    }
    std::fprintf(out, "\n");
}

void printTable(std::FILE* out, int windowCount, const std::vector<Contender>& list)
{
    const auto ours = median(sortedTimes(list.front().runs));
    std::fprintf(out, "\n%d xterms%-26s %9s %8s %7s %7s %8s   %s\n", windowCount, "", "median ms", "min ms", "timed",
                 "placed", "ratio", "runs in order, ms");
    for (const Contender& contender : list) {
        printRow(out, contender, ours);
    }
    std::fflush(out);
}

void measure(std::vector<Contender>& list, BenchDesk& desk, std::mt19937& random)
{
    // One round unrecorded, so that no tool pays for its first start alone.
    for (Contender& contender : list) {
        desk.shuffle(random);
        contender.measure();
    }
    for (int round = 0; round < runsPerTool; ++round) {
        for (Contender& contender : list) {
            desk.shuffle(random);
            contender.runs.push_back(contender.measure());
        }
    }
}

// What one more pass sent and changed, once the windows stand where the
// previous pass of the same tiler left them.
struct StillPass {
    std::string name;
    GeometryTraffic::Counts counts;
};

std::vector<StillPass> passesOverTiledWindows(X11Session& session, BenchDesk& desk, FrameWatch& watch,
                                              InProcessTiler& tiler)
{
    std::vector<StillPass> passes;
    tileByHotKey(session, desk, watch);
    GeometryTraffic hotKeyTraffic;
    session.run({"xdotool", "key", "ctrl+alt+6"});
    // Nothing moves to say when the program's pass is over: give it time.
    std::this_thread::sleep_for(placedQuiet);
    passes.push_back({"corvella, Ctrl+Alt+6 by xdotool", hotKeyTraffic.takeCounts()});
    tiler.tile(session, desk, watch);
    GeometryTraffic workerTraffic;
    tiler.runPass();
    passes.push_back({"WindowWorker in process", workerTraffic.takeCounts()});
    return passes;
}

void printStillPasses(std::FILE* out, int windowCount, const std::vector<StillPass>& passes)
{
    std::fprintf(out, "\n%d xterms, already tiled%-17s %17s %15s\n", windowCount, "", "geometry requests",
                 "frames changed");
    for (const StillPass& pass : passes) {
        std::fprintf(out, "  %-40s %17d %15d\n", pass.name.c_str(), pass.counts.geometryRequests,
                     pass.counts.frameChanges);
    }
    std::fflush(out);
}

void printHeader(std::FILE* out, const DisplayFrames& display)
{
    std::fprintf(out,
                 "Tiling side by side: Xvfb %.0fx%.0f with openbox, xterm windows scattered before every run,\n"
                 "%d runs per tool after one unrecorded round. Cells: Grid::cells(adaptiveGrid, gap %.0f) of the "
                 "work area %.0f,%.0f %.0fx%.0f.\n"
                 "corvella: key press to the last window in place; WindowWorker: tile() to its completion;\n"
                 "x-tile and wmctrl: tool start to the last window in place. placed: runs that ended in the tool's "
                 "grid;\nratio: the tool's median over corvella's. Already tiled: one more pass of ours over the "
                 "windows our pass left,\nwith the _NET_MOVERESIZE_WINDOW requests and frame changes the window "
                 "manager saw.\n",
                 display.frame.width, display.frame.height, runsPerTool, Grid::defaultGap, display.usableFrame.x,
                 display.usableFrame.y, display.usableFrame.width, display.usableFrame.height);
}

struct TrayFigures {
    std::vector<TrayOpening::PanelRun> panel;
    std::vector<Run> menu;
};

TrayFigures measureTrayOpening(X11Session& session, FrameWatch& watch, const ChildProcess& program)
{
    TrayOpening opening(session, watch, program.pid());
    // Unrecorded: the first opening builds the panel and shows where it stands.
    opening.openPanel();
    opening.openMenu();
    TrayFigures figures;
    for (int round = 0; round < trayRuns; ++round) {
        figures.panel.push_back(opening.openPanel());
        const auto menu = opening.openMenu();
        figures.menu.push_back({menu, menu.has_value()});
    }
    return figures;
}

Contender trayRow(std::string name, const std::vector<TrayOpening::PanelRun>& runs,
                  std::optional<TrayOpening::Milliseconds> TrayOpening::PanelRun::*time)
{
    Contender row{std::move(name), {}, {}};
    for (const TrayOpening::PanelRun& run : runs) {
        row.runs.push_back({run.*time, (run.*time).has_value()});
    }
    return row;
}

void printTrayFigures(std::FILE* out, const char* setting, const TrayFigures& figures)
{
    std::fprintf(out, "\nTray icon, %-23s %9s %8s %7s %7s %8s   %s\n", setting, "median ms", "min ms", "timed",
                 "seen", "", "runs in order, ms");
    const std::vector<Contender> rows{
        trayRow("left click -> panel mapped", figures.panel, &TrayOpening::PanelRun::mapped),
        trayRow("left click -> first frame", figures.panel, &TrayOpening::PanelRun::firstFrame),
        trayRow("left click -> panel shown", figures.panel, &TrayOpening::PanelRun::shown),
        Contender{"right click -> quick menu mapped", {}, figures.menu},
    };
    for (const Contender& row : rows) {
        printRow(out, row, std::nullopt, trayRuns);
    }
    std::fprintf(out, "  %-32s", "screens from first frame to shown");
    for (const TrayOpening::PanelRun& run : figures.panel) {
        std::fprintf(out, " %d", run.frames);
    }
    std::fprintf(out, "\n");
    std::fflush(out);
}

void runBenchmark(std::FILE* out)
{
    X11Session session({.trayHost = true});
    ::unsetenv("CORVELLA_PLATFORM");
    ::unsetenv("QT_QPA_PLATFORM");
    FrameWatch watch;
    auto platform = makePlatform("x11").platform;
    if (!platform) {
        throw std::runtime_error("the X11 backend does not start");
    }
    const DisplayFrames display = primaryDisplay(*platform->screens);
    BenchDesk desk(session, watch, display.usableFrame);
    InProcessTiler tiler(*platform, display);
    const auto corvella = startCorvella();
    std::mt19937 random(6);
    printHeader(out, display);
    for (const int windowCount : windowCounts) {
        desk.openXterms(windowCount);
        if (!awaitHotKey(session, desk, random)) {
            throw std::runtime_error("corvella does not tile on Ctrl+Alt+6");
        }
        auto list = contenders(session, desk, watch, tiler);
        measure(list, desk, random);
        printTable(out, windowCount, list);
        printStillPasses(out, windowCount, passesOverTiledWindows(session, desk, watch, tiler));
    }
    printTrayFigures(out, "no compositor:", measureTrayOpening(session, watch, *corvella));
    corvella->stop();

    const ChildProcess compositor({"xcompmgr"}, ChildProcess::Options{});
    if (!x11::testing::waitUntil([&] { return session.probe().selectionOwned("_NET_WM_CM_S0"); })) {
        throw std::runtime_error("xcompmgr did not start");
    }
    const auto composited = startCorvella();
    printTrayFigures(out, "with xcompmgr:", measureTrayOpening(session, watch, *composited));
    composited->stop();
}

} // namespace
} // namespace corvella::bench

int main()
{
    corvella::bench::ChildOutputLog log;
    try {
        corvella::bench::runBenchmark(log.report());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(log.errors(), "corvella_side_by_side_bench: %s\n", failure.what());
        log.showLog();
        return 1;
    }
}
