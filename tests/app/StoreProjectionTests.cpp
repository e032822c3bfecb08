/*
 * Checks what the controller copies into the store: application lists, display settings, window
 * slots, the status message and the content of the status image. A test prepares the simulated
 * desktop and the saved defaults first, then starts the controller and reads the results from the
 * store. Metadata tests call syncStoreMetadata directly, while the slot tests depend on the worker
 * and completion executors, which the test runs itself to control the order of events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "ControllerFixture.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StoreProjectionTest : public ControllerTest {
protected:
    std::int32_t addApp(std::string bundleID, std::optional<std::string> name)
    {
        return desktop->addApplication({.bundleIdentifier = std::move(bundleID), .name = std::move(name)});
    }

    // The store's change notifications while it lives.
    std::vector<StoreProperty> recordChanges(const std::function<void()>& action)
    {
        // A connection without a receiver object is direct, so each notification is recorded
        // inside the call that emits it. Changes made after action returns are not seen.
        std::vector<StoreProperty> changes;
        const auto connection = QObject::connect(&store, &CorvellaStore::changed,
                                                 [&](StoreProperty property) { changes.push_back(property); });
        action();
        // The lambda writes to the local vector by reference, so the connection has to end before
        // that vector goes away.
        QObject::disconnect(connection);
        return changes;
    }
};

TEST_F(StoreProjectionTest, ASecondSynchronisationWithNothingChangedNotifiesNobody)
{
    markOnboarded();
    defaults.set("CustomTerminalAppsData", SettingsData{R"([{"name": "Tool", "bundleID": "org.example.tool",
                                                             "category": "custom", "isCustom": true}])"});
    // Gap 6 and outer margin 0 differ, which goes with the expectation below that the outer margin
    // is not linked.
    defaults.set("DisplayProfilesData", SettingsData{R"({"profiles": {"37D8832A-2D66-02CA-B9F7-8F30A301B230":
        {"preset": "grid3x2", "gap": 6, "outerMargin": 0, "mainRatio": 0.6}}})"});
    desktop->addInstalledApplication("org.example.tool", {"/usr/share/applications/tool.desktop", "Tool"});
    addApp("org.example.beta", std::string("beta"));
    addWindow(addTerminal());
    launch();
    settleLaunch();

    // Brings the store up to date first, so that the recorded call is a pure repeat.
    controller->syncStoreMetadata();
    EXPECT_THAT(recordChanges([&] { controller->syncStoreMetadata(); }), IsEmpty());
    EXPECT_EQ(store.layoutPreset(), LayoutPreset::grid3x2);
    EXPECT_TRUE(store.activeDisplayHasCustomProfile());
    EXPECT_FALSE(store.outerMarginLinked());
    EXPECT_EQ(store.statusMessage(), "Tiled 1 window");
    // The beta application runs but was never added as installed, so it must not appear here.
    EXPECT_EQ(store.installedBundleIDs(), std::set<std::string>{"org.example.tool"});
    EXPECT_EQ(store.allTerminals().back().bundleID, "org.example.tool");
}

TEST_F(StoreProjectionTest, UncataloguedApplicationsAreListedOnceEachAndSortedByName)
{
    addApp("org.example.beta", std::string("beta"));
    addApp("org.example.alpha", std::string("Alpha"));
    // Same identifier as the first beta but another name: the expected list has one entry, under
    // the first name.
    addApp("org.example.beta", std::string("beta (second instance)"));
    // This pair ties when case is ignored. Their identifiers sort the other way round, lower
    // before upper, so breaking the tie by identifier would fail the test.
    addApp("org.example.upper", std::string("SAME"));
    addApp("org.example.lower", std::string("same"));
    // Without a name the identifier stands in for it, also for sorting: it lands between beta and
    // SAME. A plain byte comparison would put SAME before beta.
    addApp("org.example.nameless", std::nullopt);
    addApp("com.googlecode.iterm2", std::string("iTerm"));  // catalogued
    desktop->addApplication({.name = std::string("No Identifier")});
    makeController().syncStoreMetadata();

    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& app : store.runningUncatalogedApps()) {
        listed.emplace_back(app.name, app.bundleID);
        EXPECT_TRUE(app.isCustom);
        EXPECT_EQ(app.category, AppCategory::custom);
    }
    EXPECT_THAT(listed, ElementsAre(std::pair<std::string, std::string>{"Alpha", "org.example.alpha"},
                                    std::pair<std::string, std::string>{"beta", "org.example.beta"},
                                    std::pair<std::string, std::string>{"org.example.nameless", "org.example.nameless"},
                                    std::pair<std::string, std::string>{"SAME", "org.example.upper"},
                                    std::pair<std::string, std::string>{"same", "org.example.lower"}));
    // A catalogued application is left out of the list above but still counts as running.
    EXPECT_TRUE(store.runningBundleIDs().contains("com.googlecode.iterm2"));
}

TEST_F(StoreProjectionTest, WithoutScreensTheLastUsableFrameAndMessageStay)
{
    desktop->setScreens({});
    makeController().syncStoreMetadata();

    // The sync has no screen to take a frame from, so the frame must survive while the active
    // display becomes empty.
    EXPECT_EQ(store.activeUsableFrame(), (Rect{0, 25, 2560, 1415}));
    EXPECT_FALSE(store.activeDisplay());
    EXPECT_EQ(store.statusMessage(), "Ready");
    EXPECT_EQ(store.layoutPreset(), LayoutPreset::adaptiveGrid);
}

TEST_F(StoreProjectionTest, TwoRefreshesInQuickSuccessionPublishOnlyTheSecond)
{
    markOnboarded();
    defaults.set("AutomaticTiling", false);
    const auto pid = addTerminal();
    addWindow(pid);
    launch();
    finishWork();

    // Gives three distinguishable results: the store holds one slot from the launch, the first
    // refresh would publish two, the second none.
    addWindow(pid, {600, 400, 800, 600});
    controller->refreshSlotsForPopover();  // sees two windows
    desktop->setWindowListAvailable(false);
    controller->refreshSlotsForPopover();  // sees none
    // One step of each executor carries only the first refresh to its end, with the second still
    // queued.
    ASSERT_TRUE(workerExecutor.runNext());
    ASSERT_TRUE(completionExecutor.runNext());
    EXPECT_EQ(store.slots().size(), 1u) << "the first refresh's answer is dropped";

    finishWork();
    EXPECT_THAT(store.slots(), IsEmpty());
}

TEST_F(StoreProjectionTest, TheStatusImageFollowsTheStore)
{
    markOnboarded();
    const auto pid = addTerminal();
    addWindow(pid);
    const auto focused = addWindow(pid, {600, 400, 800, 600});
    desktop->setFocusedWindow(focused);
    launch();
    settleLaunch();

    ASSERT_FALSE(statusItem.images.empty());
    const StatusImageContent& image = statusItem.images.back();
    EXPECT_EQ(image.occupiedCount, 2);
    EXPECT_EQ(image.capacity, 6);
    ASSERT_TRUE(image.focusedSlotIndex);
    // The index refers to the store's slot list, so the test looks the window up there and does
    // not assume an order of slots.
    EXPECT_EQ(store.slots()[static_cast<std::size_t>(*image.focusedSlotIndex)].id, focused);
    EXPECT_TRUE(image.isAutomatic);
    EXPECT_TRUE(image.isTrusted);
    EXPECT_TRUE(image.displayConnected);
    EXPECT_FALSE(image.isZoomed);
}

} // namespace
} // namespace corvella::testing
