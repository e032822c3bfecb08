/*
 * Checks the ready-made store that previews are drawn from. Each test builds a sample from a view
 * mode, a drawer flag, a layout preset and a window count, then compares the store's properties
 * with fixed expectations. The displays, apps and flags are constant, whereas the slots, the
 * counts and the status message follow from the preset and the requested count. Cell positions are
 * checked against the grid code, using the same gap, margin and ratio as the sample.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Grid.h"
#include "state/CorvellaStore.h"

namespace corvella {
namespace {

// Also the input for the expected cells below. It ends at 25 + 1415 = 1440, the full height of the
// larger display, while that display's visibleFrame has the same size but starts at 0.
const Rect sampleUsableFrame{0, 25, 2560, 1415};

TEST(PreviewSample, ShowsTheTwoDisplayDeskWithTheStudioDisplayActive)
{
    const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
    const DisplayInfo studio{
        .id = 2,
        .uuid = "PREVIEW-STUDIO",
        .name = "Studio Display",
        .frame = {0, 0, 2560, 1440},
        .visibleFrame = {0, 0, 2560, 1415},
        .isBuiltIn = false,
        .isPrimary = true,
    };
    // This display lies to the left of the other: -1512 + 1512 = 0 is where the larger one begins.
    // Their frames also end level, since 458 + 982 = 1440.
    const DisplayInfo builtIn{
        .id = 1,
        .uuid = "PREVIEW-BUILTIN",
        .name = "Built-in Retina",
        .frame = {-1512, 458, 1512, 982},
        .visibleFrame = {-1512, 458, 1512, 944},
        .isBuiltIn = true,
        .isPrimary = false,
    };
    // The order matters here: the active display is listed first, although its id is the higher
    // one.
    EXPECT_EQ(store->displays(), (std::vector{studio, builtIn}));
    EXPECT_EQ(store->activeDisplay(), studio);
    EXPECT_EQ(store->activeUsableFrame(), sampleUsableFrame);
    EXPECT_EQ(store->displayPreference(), DisplayPreference::automatic({}));
}

TEST(PreviewSample, SetsTheFlagsAndLayoutOfAnAppAtWork)
{
    // The arguments differ from those of the sample at the end of this test, so the two together
    // show that view mode, drawer and preset are taken from the call.
    const auto store = CorvellaStore::previewSample(PopoverViewMode::bento, true, LayoutPreset::mainAndStack, 4);
    EXPECT_EQ(store->delegate(), nullptr);
    EXPECT_TRUE(store->isTrusted());
    EXPECT_TRUE(store->isAutomatic());
    EXPECT_TRUE(store->raiseOnManualTile());
    EXPECT_TRUE(store->launchAtLogin());
    EXPECT_EQ(store->viewMode(), PopoverViewMode::bento);
    EXPECT_TRUE(store->showStudioDrawer());
    EXPECT_EQ(store->menuBarStyle(), MenuBarIconStyle::liveGrid);
    EXPECT_TRUE(store->showMenuBarCount());
    EXPECT_EQ(store->layoutPreset(), LayoutPreset::mainAndStack);
    // Gap, margin and ratio are the values that the tests of the cells pass to the grid; a change
    // here has to be made there too.
    EXPECT_EQ(store->gapSize(), 8);
    EXPECT_TRUE(store->outerMarginLinked());
    EXPECT_EQ(store->outerMargin(), 8);
    EXPECT_EQ(store->mainRatio(), 0.55);

    // Left at the store's start values.
    EXPECT_TRUE(store->showHUDFeedback());
    EXPECT_TRUE(store->showSlotFlash());
    EXPECT_FALSE(store->activeDisplayHasCustomProfile());
    EXPECT_TRUE(store->customApps().empty());
    EXPECT_TRUE(store->runningUncatalogedApps().empty());
    EXPECT_EQ(store->zoomedWindowID(), std::nullopt);
    EXPECT_EQ(store->activeObserverCount(), 0);
    EXPECT_EQ(store->shortcuts(), defaultHotKeyBindings());
    EXPECT_FALSE(store->isTiling());

    const auto plain = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::grid3x2, 0);
    EXPECT_EQ(plain->viewMode(), PopoverViewMode::compact);
    EXPECT_FALSE(plain->showStudioDrawer());
    EXPECT_EQ(plain->layoutPreset(), LayoutPreset::grid3x2);
}

TEST(PreviewSample, HoldsTheInstalledRunningAndEnabledApps)
{
    const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::grid3x2, 0);
    // Nine apps are installed and five of them are running.
    EXPECT_EQ(store->installedBundleIDs(),
              (std::set<std::string>{"com.mitchellh.ghostty", "com.apple.Terminal", "com.googlecode.iterm2",
                                     "com.anthropic.claudefordesktop", "com.google.antigravity",
                                     "com.todesktop.230313mzl4w4u92", "com.apple.dt.Xcode", "com.google.Chrome",
                                     "com.apple.Safari"}));
    EXPECT_EQ(store->runningBundleIDs(),
              (std::set<std::string>{"com.mitchellh.ghostty", "com.anthropic.claudefordesktop",
                                     "com.todesktop.230313mzl4w4u92", "com.google.Chrome", "com.googlecode.iterm2"}));
    // The five running apps plus one that is installed but not running, so a preview shows an
    // enabled app without windows as well.
    EXPECT_EQ(store->enabledBundleIDs(),
              (std::set<std::string>{"com.mitchellh.ghostty", "com.anthropic.claudefordesktop",
                                     "com.todesktop.230313mzl4w4u92", "com.google.Chrome", "com.googlecode.iterm2",
                                     "com.apple.Terminal"}));
}

TEST(PreviewSample, ShowsAsManyWindowsAsTheCountThePresetAndTheSampleAllow)
{
    // The number shown is the smallest of the requested count, the preset's cells and the sample's
    // windows, and never below zero.
    struct Case {
        LayoutPreset preset;
        int slotCount;
        int shown;
        const char* status;
    };
    // For example, grid2x2 has four cells, so a request for 6 shows 4; grid3x2 stops at 6 when
    // asked for 9; and -2 is treated like 0. The message uses the plural even for one window, and
    // has a text of its own for none.
    const Case cases[] = {
        {LayoutPreset::adaptiveGrid, 6, 6, "Tiled 6 windows"},
        {LayoutPreset::grid3x2, 6, 6, "Tiled 6 windows"},
        {LayoutPreset::grid2x2, 6, 4, "Tiled 4 windows"},
        {LayoutPreset::mainAndStack, 4, 4, "Tiled 4 windows"},
        {LayoutPreset::adaptiveGrid, 1, 1, "Tiled 1 windows"},
        {LayoutPreset::grid3x2, 9, 6, "Tiled 6 windows"},
        {LayoutPreset::grid3x2, 0, 0, "No visible terminal windows"},
        {LayoutPreset::grid2x2, -2, 0, "No visible terminal windows"},
    };
    for (const Case& row : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(std::string(rawValue(row.preset)) + " with " + std::to_string(row.slotCount));
        const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, row.preset, row.slotCount);
        EXPECT_EQ(store->slots().size(), std::size_t(row.shown));
        EXPECT_EQ(store->visibleWindowCount(), row.shown);
        // The undo count equals the number of windows shown, so undo is unavailable exactly in the
        // rows that show none.
        EXPECT_EQ(store->undoCount(), row.shown);
        EXPECT_EQ(store->canUndo(), row.shown > 0);
        EXPECT_EQ(store->statusMessage(), row.status);
    }
}

TEST(PreviewSample, FillsThePresetsCellsWithTheSampleWindowsInOrder)
{
    const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::mainAndStack, 4);
    // The expected cells come from the grid code itself. The test therefore checks that sample and
    // grid agree, not where a cell lies in absolute terms.
    const std::vector<Rect> cells = Grid::cells(sampleUsableFrame, 4, 8, 8, LayoutPreset::mainAndStack, 0.55);
    // An assertion, because the loop below indexes four slots and would read past the end of a
    // shorter list.
    ASSERT_EQ(store->slots().size(), 4u);
    const struct {
        const char* bundleID;
        const char* appName;
    } rows[] = {
        {"com.mitchellh.ghostty", "Ghostty"},
        {"com.todesktop.230313mzl4w4u92", "Cursor"},
        {"com.anthropic.claudefordesktop", "Claude"},
        {"com.google.Chrome", "Chrome"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SlotSnapshot& slot = store->slots()[i];
        // Ids and pids count up from 101 and 4000, while slot numbers start at 1. The last slot, i
        // = 3, has id 104, number 4 and pid 4003.
        EXPECT_EQ(slot.id, 101 + i);
        EXPECT_EQ(slot.slotNumber, int(i) + 1);
        EXPECT_EQ(slot.pid, std::int32_t(4000 + i));
        EXPECT_EQ(slot.bundleID, rows[i].bundleID);
        EXPECT_EQ(slot.appName, rows[i].appName);
        EXPECT_FALSE(slot.title.empty());
        EXPECT_EQ(slot.plannedCell, cells[i]);
        // The sample shows a finished layout: every window sits exactly in the cell planned for
        // it.
        EXPECT_EQ(slot.actualFrame, cells[i]);
        // Only the first window has the focus.
        EXPECT_EQ(slot.isFocused, i == 0);
    }
    EXPECT_EQ(store->slots()[0].title, "zsh — api-server");
    EXPECT_EQ(store->slots()[2].title, "Architecture Review");
}

TEST(PreviewSample, ShowsTwoWindowsOfOneAppAmongSix)
{
    const auto store = CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
    ASSERT_EQ(store->slots().size(), 6u);
    EXPECT_EQ(store->slots()[4].bundleID, "com.mitchellh.ghostty");
    // The fifth window belongs to the same app as the first, so the title is what tells them apart
    // for a reader.
    EXPECT_NE(store->slots()[4].title, store->slots()[0].title);
    EXPECT_EQ(store->slots()[5].appName, "iTerm2");
    EXPECT_EQ(store->slots()[5].title, "tail -f worker.log");
    EXPECT_EQ(store->slots()[5].plannedCell,
              Grid::cells(sampleUsableFrame, 6, 8, 8, LayoutPreset::adaptiveGrid, 0.55)[5]);
}

TEST(PreviewSample, EachCallReturnsAStoreOfItsOwn)
{
    const auto first = CorvellaStore::previewSample(PopoverViewMode::bento, false, LayoutPreset::adaptiveGrid, 6);
    const auto second = CorvellaStore::previewSample(PopoverViewMode::bento, false, LayoutPreset::adaptiveGrid, 6);
    // If both pointers named one store, the checks below would say nothing about independence, so
    // the test stops here.
    ASSERT_NE(first.get(), second.get());
    first->setIsTrusted(false);
    first->setSlots({});
    // Changes to the first store must not reach the second, which still has its trust flag and all
    // six slots.
    EXPECT_TRUE(second->isTrusted());
    EXPECT_EQ(second->slots().size(), 6u);
}

} // namespace
} // namespace corvella
