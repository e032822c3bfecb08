// Time per call of the layout core's hot paths: the cell geometry of every
// preset, the slot ordering of a pass and the frame matching of one
// application's windows.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Grid.h"
#include "core/WindowMatching.h"
#include "core/WindowOrdering.h"

namespace corvella {
namespace {

const Rect usableFrame{0, 25, 2560, 1415};

void gridCells(benchmark::State& state, LayoutPreset preset)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto cells = Grid::cells(usableFrame, count, 8, std::nullopt, preset, 0.55);
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK_CAPTURE(gridCells, adaptiveGrid, LayoutPreset::adaptiveGrid)->Arg(3)->Arg(6);
BENCHMARK_CAPTURE(gridCells, grid3x2, LayoutPreset::grid3x2)->Arg(3)->Arg(6);
BENCHMARK_CAPTURE(gridCells, grid2x2, LayoutPreset::grid2x2)->Arg(3)->Arg(4);
BENCHMARK_CAPTURE(gridCells, mainAndStack, LayoutPreset::mainAndStack)->Arg(3)->Arg(6);

// Windows scattered over two displays, every other one remembered from an
// earlier pass (in shuffled order), the rest newcomers.
struct OrderingInput {
    std::vector<WindowDescriptor> windows;
    std::vector<std::uint32_t> previousOrder;
};

OrderingInput orderingInput(std::size_t count)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, 3800);
    std::uniform_real_distribution<double> y(25, 1200);
    OrderingInput input;
    for (std::size_t index = 0; index < count; ++index) {
        const auto id = static_cast<std::uint32_t>(1000 + index);
        input.windows.push_back({id, {x(random), y(random), 640, 480}, false});
        if (index % 2 == 0) {
            input.previousOrder.push_back(id);
        }
    }
    std::shuffle(input.previousOrder.begin(), input.previousOrder.end(), random);
    return input;
}

void windowOrderingSort(benchmark::State& state)
{
    const auto input = orderingInput(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto sorted = WindowOrdering::sort(input.windows, usableFrame, input.previousOrder, 48);
        benchmark::DoNotOptimize(sorted);
    }
}

BENCHMARK(windowOrderingSort)->Arg(6)->Arg(200);

// Window-list frames and Accessibility frames of one application: the same
// windows a few points apart, some stacked on one frame like tabs.
void windowMatchingMatches(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-6, 6);
    std::vector<Rect> visible;
    std::vector<Rect> accessible;
    for (std::size_t index = 0; index < count; ++index) {
        const double slot = static_cast<double>(index % 10);
        const Rect frame{slot * 250, static_cast<double>(index / 20) * 300, 800, 600};
        visible.push_back(frame);
        accessible.push_back({frame.x + jitter(random), frame.y + jitter(random), frame.width, frame.height});
    }
    std::shuffle(accessible.begin(), accessible.end(), random);
    const std::set<std::size_t> preferred{0};
    for (auto _ : state) {
        auto pairs = WindowMatching::matches(visible, accessible, 12, preferred);
        benchmark::DoNotOptimize(pairs);
    }
}

BENCHMARK(windowMatchingMatches)->Arg(50);

} // namespace
} // namespace corvella
