/*
 * Builds a store filled with fixed sample data, using the same public setters as live code. The
 * layout settings and the usable frame go in first, because the grid cells are then computed from
 * values read back out of the store. Those cells are paired with the window rows to make the
 * slots, and the shown count also drives the window count, undo state and status text. Whatever is
 * not set here keeps the store's own defaults, among them the catalogue and the shortcuts.
 */
#include "state/PreviewSample.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Grid.h"
#include "state/CorvellaStore.h"

namespace corvella {

namespace {

// The usable frame of the studio display in top-left global coordinates.
constexpr Rect studioUsableFrame{0, 25, 2560, 1415};

// A superset of the enabled set below; the three IDs found only here give the picker entries that
// are installed but neither enabled nor running.
std::set<std::string> sampleInstalledBundleIDs()
{
    return {"com.mitchellh.ghostty",  "com.apple.Terminal",
            "com.googlecode.iterm2",  "com.anthropic.claudefordesktop",
            "com.google.antigravity", "com.todesktop.230313mzl4w4u92",
            "com.apple.dt.Xcode",     "com.google.Chrome",
            "com.apple.Safari"};
}

// Exactly the distinct bundle IDs of windowRows(), so every sample window belongs to a running
// app. Keep the two in step when a row changes.
std::set<std::string> sampleRunningBundleIDs()
{
    return {"com.mitchellh.ghostty", "com.anthropic.claudefordesktop", "com.todesktop.230313mzl4w4u92",
            "com.google.Chrome", "com.googlecode.iterm2"};
}

// The running IDs plus one that is not running, which gives the picker an example of an enabled
// app at rest.
std::set<std::string> sampleEnabledBundleIDs()
{
    return {"com.mitchellh.ghostty", "com.anthropic.claudefordesktop", "com.todesktop.230313mzl4w4u92",
            "com.google.Chrome",     "com.googlecode.iterm2",          "com.apple.Terminal"};
}

// One slot per cell, in order, fed by the window rows.
std::vector<SlotSnapshot> sampleSlots(const std::vector<Rect>& cells)
{
    const auto& rows = PreviewSample::windowRows();
    // The shorter list decides, so neither index below can run past its end.
    const std::size_t count = std::min(cells.size(), rows.size());
    std::vector<SlotSnapshot> slots;
    for (std::size_t i = 0; i < count; ++i) {
        const PreviewSample::WindowRow& row = rows[i];
        // The integer casts are required: braces reject a narrowing conversion from size_t. Slot 1
        // gets ID 101 and pid 4000, slot 6 gets 106 and 4005, and only the first slot is focused.
        // Planned and actual frames are equal, so each window sits exactly on its cell.
        slots.push_back(SlotSnapshot{
            .id = std::uint32_t(101 + i),
            .slotNumber = int(i) + 1,
            .pid = std::int32_t(4000 + i),
            .bundleID = std::string(row.bundleID),
            .appName = std::string(row.appName),
            .title = std::string(row.title),
            .plannedCell = cells[i],
            .actualFrame = cells[i],
            .isFocused = i == 0,
        });
    }
    return slots;
}

std::string sampleStatusMessage(int tiledCount)
{
    return tiledCount > 0 ? "Tiled " + std::to_string(tiledCount) + " windows" : "No visible terminal windows";
}

} // namespace

const std::array<PreviewSample::WindowRow, 6>& PreviewSample::windowRows()
{
    // Static storage keeps the returned reference valid for the life of the program. The order
    // matters: with three slots shown, only the first three rows appear.
    static constexpr std::array<WindowRow, 6> rows{{
        {"com.mitchellh.ghostty", "Ghostty", "zsh — api-server"},
        {"com.todesktop.230313mzl4w4u92", "Cursor", "Grid.cpp — Cursor"},
        {"com.anthropic.claudefordesktop", "Claude", "Architecture Review"},
        {"com.google.Chrome", "Chrome", "localhost:3000 — Preview"},
        {"com.mitchellh.ghostty", "Ghostty", "npm test -- --watch"},
        {"com.googlecode.iterm2", "iTerm2", "tail -f worker.log"},
    }};
    return rows;
}

DisplayInfo PreviewSample::studioDisplay()
{
    // Both frames have a bottom-left origin, so the menu bar is cut from the top by a smaller
    // height, not a larger y. In top-left coordinates the visible frame starts at 1440 - 1415 =
    // 25, which is studioUsableFrame; change them together.
    return DisplayInfo{
        .id = 2,
        .uuid = "PREVIEW-STUDIO",
        .name = "Studio Display",
        .frame = {0, 0, 2560, 1440},
        .visibleFrame = {0, 0, 2560, 1415},
        .isBuiltIn = false,
        .isPrimary = true,
    };
}

DisplayInfo PreviewSample::builtInDisplay()
{
    // The right edge is at -1512 + 1512 = 0, touching the studio display, and the top is at 458 +
    // 982 = 1440, level with it.
    return DisplayInfo{
        .id = 1,
        .uuid = "PREVIEW-BUILTIN",
        .name = "Built-in Retina",
        .frame = {-1512, 458, 1512, 982},
        .visibleFrame = {-1512, 458, 1512, 944},
        .isBuiltIn = true,
        .isPrimary = false,
    };
}

std::unique_ptr<CorvellaStore> CorvellaStore::previewSample(PopoverViewMode viewMode, bool studioOpen,
                                                            LayoutPreset preset, int slotCount)
{
    // Created without a parent, so the returned pointer is the sole owner.
    auto store = std::make_unique<CorvellaStore>();

    store->setIsTrusted(true);
    store->setIsAutomatic(true);
    store->setRaiseOnManualTile(true);
    store->setLaunchAtLogin(true);
    store->setViewMode(viewMode);
    store->setShowStudioDrawer(studioOpen);
    store->setMenuBarStyle(MenuBarIconStyle::liveGrid);
    store->setShowMenuBarCount(true);
    store->setLayoutPreset(preset);
    store->setGapSize(8);
    store->setOuterMarginLinked(true);
    store->setOuterMargin(8);
    store->setMainRatio(0.55);

    const DisplayInfo studio = PreviewSample::studioDisplay();
    store->setDisplays({studio, PreviewSample::builtInDisplay()});
    store->setActiveDisplay(studio);
    store->setActiveUsableFrame(studioUsableFrame);

    store->setInstalledBundleIDs(sampleInstalledBundleIDs());
    store->setRunningBundleIDs(sampleRunningBundleIDs());
    store->setEnabledBundleIDs(sampleEnabledBundleIDs());

    // Never more windows than the preset holds or the sample has rows.
    const int shown = std::min({std::max(slotCount, 0), capacity(preset), int(PreviewSample::windowRows().size())});
    // Must follow the setters above. The margin is linked, so the gap of 8 is also the outer
    // margin passed here.
    const std::vector<Rect> cells = Grid::cells(store->activeUsableFrame(), shown, store->gapSize(),
                                                store->effectiveOuterMargin(), preset, store->mainRatio());
    store->setSlots(sampleSlots(cells));
    store->setVisibleWindowCount(shown);
    store->setCanUndo(shown > 0);
    store->setUndoCount(shown);
    store->setStatusMessage(sampleStatusMessage(shown));
    return store;
}

} // namespace corvella
