// Time of one tiling pass on the simulated desktop, as the controller runs it:
// discovery of the visible windows, then the worker's tile job (binding every
// visible window, placing and raising the arranged ones, repacking). The
// counter axCallsPerWindow is the number of Accessibility calls of one pass
// divided by the number of visible windows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "ManualExecutor.h"
#include "platform/sim/SimulatedDesktop.h"
#include "platform/sim/SimulatedPlatform.h"
#include "windows/TerminalWindows.h"
#include "windows/WindowWorker.h"

namespace corvella {
namespace {

const Rect displayFrame{0, 0, 2560, 1440};
// Alternated, so that every pass moves the arranged windows.
const std::array<Rect, 2> usableFrames{Rect{0, 25, 2560, 1415}, Rect{0, 45, 2560, 1395}};

const std::vector<std::string> enabledApps{"com.apple.Terminal", "org.alacritty", "net.kovidgoyal.kitty"};

std::size_t accessibilityCalls(const SimulatedDesktop& desktop)
{
    std::size_t calls = 0;
    for (const SimCallKind kind : {SimCallKind::messagingTimeout, SimCallKind::attributeRead,
                                   SimCallKind::settableQuery, SimCallKind::attributeWrite, SimCallKind::action,
                                   SimCallKind::windowNumberQuery}) {
        calls += desktop.callCount(kind);
    }
    return calls;
}

// Windows of three applications, scattered over the display.
void addWindows(SimulatedDesktop& desktop, int count)
{
    std::vector<std::int32_t> pids;
    for (const auto& bundleID : enabledApps) {
        pids.push_back(desktop.addApplication({.bundleIdentifier = bundleID}));
    }
    for (int index = 0; index < count; ++index) {
        const double x = 37.0 * (index % 40);
        const double y = 60.0 + 19.0 * (index % 50);
        desktop.addWindow({.pid = pids[static_cast<std::size_t>(index) % pids.size()], .frame = {x, y, 900, 600}});
    }
}

void tilePass(benchmark::State& state)
{
    const int windowCount = static_cast<int>(state.range(0));
    auto desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    const WindowSystemServices services{*platform.accessibility, *platform.windowServer, *platform.workspace};
    ManualExecutor workerQueue;
    ManualExecutor completionQueue;
    WindowWorker worker{services, workerQueue, completionQueue};
    addWindows(*desktop, windowCount);

    std::size_t pass = 0;
    const auto runPass = [&] {
        TileRequest request{{TerminalWindows::visible(services, AppScopeMode::selected, enabledApps),
                             displayFrame,
                             usableFrames[pass++ % usableFrames.size()],
                             LayoutPreset::adaptiveGrid,
                             8,
                             8,
                             0.55,
                             {}},
                            true};
        worker.tile(std::move(request), [](TileResult result) { benchmark::DoNotOptimize(result); });
        workerQueue.drain();
        completionQueue.drain();
    };

    runPass();
    desktop->clearCallLog();
    runPass();
    state.counters["axCallsPerWindow"] = static_cast<double>(accessibilityCalls(*desktop)) / windowCount;

    for (auto _ : state) {
        runPass();
        state.PauseTiming();
        desktop->clearCallLog();
        state.ResumeTiming();
    }
}

BENCHMARK(tilePass)->Arg(6)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvella
