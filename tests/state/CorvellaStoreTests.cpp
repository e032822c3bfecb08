#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "state/CorvellaStore.h"

namespace corvella {
namespace {

// Records every change the store announces.
class ChangeRecorder {
public:
    // The connection keeps a pointer to this recorder until the store is destroyed. The recorder
    // must stay where it is, and the store must not change after it is gone.
    explicit ChangeRecorder(CorvellaStore& store)
    {
        QObject::connect(&store, &CorvellaStore::changed,
                         [this](StoreProperty property) { changes.push_back(property); });
    }
    // Kept in the order of the signals, repeats included, so a test can check both the number and
    // the kind of changes.
    std::vector<StoreProperty> changes;
};

TEST(CorvellaStore, StartsWithTheDocumentedValues)
{
    CorvellaStore store;
    EXPECT_EQ(store.delegate(), nullptr);
    EXPECT_TRUE(store.isTrusted());
    EXPECT_TRUE(store.isAutomatic());
    EXPECT_EQ(store.viewMode(), PopoverViewMode::compact);
    EXPECT_EQ(store.menuBarStyle(), MenuBarIconStyle::liveGrid);
    EXPECT_EQ(store.gapSize(), 8);
    EXPECT_TRUE(store.outerMarginLinked());
    EXPECT_EQ(store.effectiveOuterMargin(), 8);
    EXPECT_EQ(store.mainRatio(), 0.55);
    EXPECT_EQ(store.activeUsableFrame(), (Rect{0, 25, 2560, 1415}));
    EXPECT_EQ(store.enabledBundleIDs().size(), 7u);
    EXPECT_TRUE(store.enabledBundleIDs().contains("com.apple.Terminal"));
    EXPECT_EQ(store.allTerminals(), ManagedApp::catalog());
    EXPECT_EQ(store.statusMessage(), "Ready");
    EXPECT_TRUE(store.hasCompletedOnboarding());
    EXPECT_EQ(store.appVersionString(), "1.0.0");
    EXPECT_EQ(store.updateStatus(), UpdateCheckStatus{});
    EXPECT_EQ(store.shortcuts(), defaultHotKeyBindings());
}

TEST(CorvellaStore, EqualWritesNotifyNobody)
{
    CorvellaStore store;
    // Done before the recorder is attached, so that this real change from 8 to 0 is not counted.
    store.setGapSize(0);
    ChangeRecorder recorder(store);
    store.setIsTrusted(true);
    store.setGapSize(0);
    store.setGapSize(-0.0);  // equal to 0, though its bits differ
    store.setStatusMessage("Ready");
    store.setSlots({});
    store.setShortcuts(defaultHotKeyBindings());
    EXPECT_TRUE(recorder.changes.empty());

    store.setIsTrusted(false);
    EXPECT_EQ(recorder.changes, std::vector{StoreProperty::isTrusted});
}

TEST(CorvellaStore, ListsCompareElementByElement)
{
    CorvellaStore store;
    SlotSnapshot slot{7, 1, 42, "com.apple.Terminal", "Terminal", "zsh", {0, 0, 10, 10}, {0, 0, 10, 10}, false};
    store.setSlots({slot});
    ChangeRecorder recorder(store);
    store.setSlots({slot});
    EXPECT_TRUE(recorder.changes.empty());
    // One differing field is enough to make the lists unequal, even though their length and the
    // window are the same.
    slot.isFocused = true;
    store.setSlots({slot});
    EXPECT_EQ(recorder.changes, std::vector{StoreProperty::slots});
}

TEST(CorvellaStore, NaNGapNotifiesOnEveryWrite)
{
    CorvellaStore store;
    ChangeRecorder recorder(store);
    store.setGapSize(std::nan(""));
    // NaN is not equal even to itself, so the second write also counts as a change.
    store.setGapSize(std::nan(""));
    EXPECT_EQ(recorder.changes.size(), 2u);
}

TEST(CorvellaStore, ShortcutLabelsFallBackToTheDefaults)
{
    CorvellaStore store;
    store.setShortcuts({{HotKeyAction::rotate, KeyCombo{15, 6656}}});
    EXPECT_EQ(store.tileShortcutLabel(), "Ctrl+Alt+6");
    EXPECT_EQ(store.zoomShortcutLabel(), "Ctrl+Alt+Z");
    EXPECT_EQ(store.promoteShortcutLabel(), "Ctrl+Alt+1");
    EXPECT_EQ(store.rotateShortcutLabel(), "Ctrl+Alt+Shift+R");
}

TEST(CorvellaStore, EffectiveOuterMarginFollowsTheLink)
{
    CorvellaStore store;
    store.setGapSize(12);
    store.setOuterMargin(3);
    // While linked, the margin follows the gap of 12 and the stored 3 is ignored. Unlinking brings
    // the 3 back without another write.
    EXPECT_EQ(store.effectiveOuterMargin(), 12);
    store.setOuterMarginLinked(false);
    EXPECT_EQ(store.effectiveOuterMargin(), 3);
}

// Keeps the order of the apps, so the grouping can be compared as well as the contents.
std::vector<std::string> identifiers(const std::vector<ManagedApp>& apps)
{
    std::vector<std::string> result;
    for (const auto& app : apps) {
        result.push_back(app.bundleID);
    }
    return result;
}

TEST(CorvellaStore, AvailableTerminalsFallBackToTheBuiltInTerminals)
{
    CorvellaStore store;
    store.setEnabledBundleIDs({});
    EXPECT_EQ(store.availableTerminals(), ManagedApp::terminals());
}

TEST(CorvellaStore, AvailableTerminalsGroupEnabledAndRunningApps)
{
    CorvellaStore store;
    const ManagedApp a{"A", "a", AppCategory::custom, true};
    const ManagedApp b{"B", "b", AppCategory::custom, true};
    const ManagedApp c{"C", "c", AppCategory::custom, true};
    const ManagedApp d{"D", "d", AppCategory::custom, true};
    const ManagedApp hidden{"Hidden", "h", AppCategory::custom, true};
    store.setAllTerminals({a, b, c, d, hidden});
    store.setEnabledBundleIDs({"a", "c"});
    store.setRunningBundleIDs({"b", "c"});
    store.setInstalledBundleIDs({"d"});
    // c is enabled and running, a only enabled, b only running and d only installed, which gives
    // the order of the groups. The fifth app is in none of the three sets and is left out.
    EXPECT_EQ(identifiers(store.availableTerminals()), (std::vector<std::string>{"c", "a", "b", "d"}));
}

} // namespace
} // namespace corvella
