// Reading and writing large settings: a settings file of many keys, read at
// start and rewritten after every change, and many per-display profiles
// encoded into and decoded from their stored text. Both stay linear in the
// size of the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/UserDefaults.h"
#include "core/DisplayLayoutConfig.h"
#include "core/DisplayProfileStore.h"

namespace corvella {
namespace {

// A settings file of `count` number keys, in a folder removed afterwards.
class LargeSettingsFile {
public:
    explicit LargeSettingsFile(std::size_t count)
        : folder_(std::filesystem::temp_directory_path() / ("corvella-settings-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
        std::ofstream stream(path());
        stream << "{\"values\":{";
        for (std::size_t index = 0; index < count; ++index) {
            stream << (index == 0 ? "" : ",") << "\"Key" << index << "\":{\"number\":" << index << "}";
        }
        stream << "}}\n";
    }
    ~LargeSettingsFile() { std::filesystem::remove_all(folder_); }
    LargeSettingsFile(const LargeSettingsFile&) = delete;
    LargeSettingsFile& operator=(const LargeSettingsFile&) = delete;

    std::filesystem::path path() const { return folder_ / "settings.json"; }

private:
    std::filesystem::path folder_;
};

void readSettingsFile(benchmark::State& state)
{
    const LargeSettingsFile file(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const UserDefaults defaults(file.path());
        benchmark::DoNotOptimize(defaults.number("Key1"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One change: the whole file is written again.
void writeSettingsFile(benchmark::State& state)
{
    const LargeSettingsFile file(static_cast<std::size_t>(state.range(0)));
    UserDefaults defaults(file.path());
    double value = 0;
    for (auto _ : state) {
        defaults.set("Key1", ++value);
    }
    if (!defaults.lastWriteError().empty()) {
        state.SkipWithError(defaults.lastWriteError().c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

DisplayProfileStore manyProfiles(std::size_t count)
{
    DisplayProfileStore store;
    for (std::size_t index = 0; index < count; ++index) {
        store.setProfile(DisplayLayoutConfig(LayoutPreset::grid3x2, 8, 4, 0.6), "Display#" + std::to_string(index));
    }
    return store;
}

void encodeProfiles(benchmark::State& state)
{
    const DisplayProfileStore store = manyProfiles(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.encode());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decodeProfiles(benchmark::State& state)
{
    const auto text = manyProfiles(static_cast<std::size_t>(state.range(0))).encode().value_or("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DisplayProfileStore::decode(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(readSettingsFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeSettingsFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeProfiles)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeProfiles)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvella
