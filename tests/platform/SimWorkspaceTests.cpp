/*
 * Checks the simulated desktop through the Platform interfaces: application and window lists,
 * workspace notifications, activation, launching, and small services such as login items and the
 * beeper. A test typically changes the desktop directly, then reads the result through the
 * interface a client would use, or acts through the interface and reads the desktop's call log.
 * State changes come before their notifications, so observers can query the workspace from inside
 * a callback. The call log records requests rather than successes, so refused ones count as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimDesktopFixture.h"
#include "platform/ApplicationIdentifier.h"

namespace corvella {
namespace {

// Starts each test with three applications. Members initialise in declaration order, and that
// order fixes both the generated pids and the listing order: editor gets 1001, helper 1002, and
// the last brings its own pid, 77. Reordering the fields would break the expectations below.
class SimWorkspaceTest : public SimDesktopTest {
protected:
    std::int32_t editor = desktop->addApplication({.bundleIdentifier = "org.example.editor", .name = "Editor"});
    std::int32_t helper = desktop->addApplication(
        {.bundleIdentifier = "org.example.helper", .name = {}, .activationPolicy = ActivationPolicy::accessory});
    std::int32_t anonymous = desktop->addApplication({.pid = 77});

    std::vector<std::int32_t> listedPids()
    {
        std::vector<std::int32_t> pids;
        for (const auto& application : workspace.runningApplications()) {
            pids.push_back(application.pid);
        }
        return pids;
    }
    // Gives the window numbers front to back, with nullopt for an entry that has none. Each call
    // makes one window list query, which matters to tests that count them, and value() throws if
    // the list is unavailable.
    std::vector<std::optional<std::uint32_t>> listedWindows()
    {
        std::vector<std::optional<std::uint32_t>> numbers;
        const auto list = platform.windowServer->onScreenWindows().value();
        for (const auto& entry : list) {
            numbers.push_back(entry.windowNumber);
        }
        return numbers;
    }
};

TEST_F(SimWorkspaceTest, ApplicationsAreListedInOrderWithTheirRecords)
{
    EXPECT_EQ(editor, 1001);
    EXPECT_EQ(helper, 1002);
    const auto record = [](std::int32_t pid, std::optional<std::string> identifier, std::optional<std::string> name,
                           ActivationPolicy policy) {
        return RunningApplication{.pid = pid, .bundleIdentifier = std::move(identifier), .name = std::move(name),
                                  .activationPolicy = policy, .terminated = false, .hidden = false};
    };
    // Order follows addition, not pid, so 77 comes last. An identifier or name that was not given
    // stays nullopt instead of becoming an empty string.
    const std::vector<RunningApplication> expected{
        record(editor, "org.example.editor", "Editor", ActivationPolicy::regular),
        record(helper, "org.example.helper", std::nullopt, ActivationPolicy::accessory),
        record(77, std::nullopt, std::nullopt, ActivationPolicy::regular),
    };
    EXPECT_EQ(workspace.runningApplications(), expected);

    const auto second = desktop->addApplication({.bundleIdentifier = "org.example.editor"});
    // Several running applications may share an identifier; the lookup returns them oldest first.
    // It needs the whole identifier, so the prefix "org.example" finds nothing.
    EXPECT_EQ(workspace.runningApplications("org.example.editor").size(), 2u);
    EXPECT_EQ(workspace.runningApplications("org.example.editor").back().pid, second);
    EXPECT_TRUE(workspace.runningApplications("org.example").empty());

    EXPECT_THROW(desktop->addApplication({.pid = 77}), std::invalid_argument);
    EXPECT_THROW(desktop->addApplication({.bundleIdentifier = ""}), std::invalid_argument);
}

TEST_F(SimWorkspaceTest, TheWindowListShowsOnScreenWindowsFrontToBack)
{
    const auto first = desktop->addWindow({.pid = editor, .frame = {0, 0, 400, 300}});
    const auto second = desktop->addWindow({.pid = helper, .frame = {10, 20, 400, 300}, .layer = 3, .alpha = {}});
    // The window list may report other bounds than the window's frame: listDelta is added field by
    // field, so {100, 50, 640, 480} becomes {96, 22, 648, 512}.
    const auto third = desktop->addWindow(
        {.pid = editor, .frame = {100, 50, 640, 480}, .listDelta = {-4, -28, 8, 32}});
    // This window and the hidden application's window exist in the stack but must stay out of the
    // on-screen list.
    const auto minimized = desktop->addWindow({.pid = editor, .minimized = true});
    const auto hiddenOwner = desktop->addApplication({.bundleIdentifier = "org.example.hidden", .hidden = true});
    desktop->addWindow({.pid = hiddenOwner});

    const auto list = platform.windowServer->onScreenWindows();
    ASSERT_TRUE(list);
    // A new window goes on top, so the expected order is the reverse of the order of addition.
    const std::vector<WindowListEntry> expected{
        {.ownerPid = editor, .layer = 0, .alpha = 1.0, .windowNumber = third, .bounds = Rect{96, 22, 648, 512}},
        {.ownerPid = helper, .layer = 3, .alpha = {}, .windowNumber = second, .bounds = Rect{10, 20, 400, 300}},
        {.ownerPid = editor, .layer = 0, .alpha = 1.0, .windowNumber = first, .bounds = Rect{0, 0, 400, 300}},
    };
    EXPECT_EQ(*list, expected);

    // Raising by Accessibility and by activation restacks; a minimised window
    // comes back in its place when restored.
    accessibility.performAction(desktop->windowElement(first), "AXRaise");
    EXPECT_EQ(listedWindows(), (std::vector<std::optional<std::uint32_t>>{first, third, second}));
    // Activating an application brings its window to the front as well: first, third, second
    // becomes second, first, third.
    EXPECT_TRUE(workspace.activate(helper));
    EXPECT_EQ(listedWindows(), (std::vector<std::optional<std::uint32_t>>{second, first, third}));
    // The whole spec is read, edited and written back, so the window's other properties survive
    // the change.
    auto spec = desktop->window(minimized);
    spec.minimized = false;
    desktop->setWindow(minimized, spec);
    // The minimised window kept its place above third while it was off the list, so it reappears
    // between first and third.
    EXPECT_EQ(listedWindows(), (std::vector<std::optional<std::uint32_t>>{second, first, minimized, third}));

    // Puts a bare entry at the front of the list, with no window behind it and no number to
    // identify it.
    desktop->addListEntry({.ownerPid = editor, .layer = 0, .alpha = {}, .windowNumber = {}, .bounds = Rect{}});
    EXPECT_EQ(listedWindows().front(), std::nullopt);

    desktop->setWindowListAvailable(false);
    // An unavailable list is nullopt, which callers must tell apart from an empty one. The count
    // of 6 is two direct queries plus four through listedWindows, including this failed one.
    EXPECT_EQ(platform.windowServer->onScreenWindows(), std::nullopt);
    EXPECT_EQ(desktop->callCount(SimCallKind::windowListQuery), 6u);
}

TEST_F(SimWorkspaceTest, LaunchTerminationAndHidingChangeTheStateBeforeNotifying)
{
    const auto window = desktop->addWindow({.pid = editor});
    std::vector<std::string> seen;
    // Queries the workspace and window server from inside the callback, so each string captures
    // what an observer can see at that moment. Had a notification gone out before its state
    // change, the counts would show the old state.
    const auto note = [&](const WorkspaceNotification& notification) {
        const auto& application = notification.application.value();
        const auto listed = workspace.runningApplications(application.bundleIdentifier.value_or(""));
        const auto windows = platform.windowServer->onScreenWindows().value();
        seen.push_back(std::to_string(static_cast<int>(notification.event)) + " listed=" +
                       std::to_string(listed.size()) + " hidden=" + std::to_string(application.hidden) +
                       " terminated=" + std::to_string(application.terminated) +
                       " windows=" + std::to_string(windows.size()));
    };
    for (const auto event : {WorkspaceEvent::applicationLaunched, WorkspaceEvent::applicationTerminated,
                             WorkspaceEvent::applicationHidden, WorkspaceEvent::applicationUnhidden}) {
        workspace.addObserver(event, note);
    }

    desktop->postHide(editor);
    EXPECT_TRUE(desktop->application(editor).hidden);
    desktop->postUnhide(editor);
    const auto launched = desktop->postLaunch({.bundleIdentifier = "org.example.new"});
    desktop->postTermination(editor);

    // Hiding the editor takes its only window off screen but leaves it listed. Termination removes
    // it from the list first, yet the notification still carries its record, now marked
    // terminated.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "3 listed=1 hidden=1 terminated=0 windows=0",
                        "4 listed=1 hidden=0 terminated=0 windows=1",
                        "1 listed=1 hidden=0 terminated=0 windows=1",
                        "2 listed=0 hidden=0 terminated=1 windows=0",
                    }));
    EXPECT_EQ(listedPids(), (std::vector<std::int32_t>{helper, anonymous, launched}));
    // The window went with its application, so an element for it now answers with an error.
    EXPECT_EQ(accessibility.attributeValue(desktop->windowElement(window), "AXTitle").code,
              AXError::invalidUIElement);
}

TEST_F(SimWorkspaceTest, ObserversRunInOrderAndMayRemoveThemselvesOrOthers)
{
    std::vector<std::string> calls;
    // Declared ahead of the first observer, whose callback captures it by reference and reads the
    // token only when called, after it has been assigned.
    ObserverToken second{};
    const ObserverToken first = workspace.addObserver(WorkspaceEvent::activeSpaceChanged, [&](const auto& note) {
        EXPECT_EQ(note.application, std::nullopt);
        calls.emplace_back("first");
        workspace.removeObserver(second);
    });
    second = workspace.addObserver(WorkspaceEvent::activeSpaceChanged,
                                   [&](const auto&) { calls.emplace_back("second"); });
    // The callback captures the very token being initialised. This works only because the callback
    // runs on a later post, not during addObserver.
    const ObserverToken third = workspace.addObserver(WorkspaceEvent::activeSpaceChanged, [&](const auto&) {
        calls.emplace_back("third");
        workspace.removeObserver(third);
    });
    workspace.addObserver(WorkspaceEvent::screenParametersChanged, [&](const auto&) {
        calls.push_back("screens " + std::to_string(platform.screens->currentScreens().size()));
    });
    EXPECT_NE(first, second);
    EXPECT_NE(first, ObserverToken{});

    desktop->postActiveSpaceChange();
    desktop->postActiveSpaceChange();
    // The new screen list is in place before observers run, so the callback already counts one
    // screen.
    desktop->postScreenChange({Screen{.displayNumber = {}, .name = "Virtual", .frame = {0, 0, 1920, 1080},
                                      .visibleFrame = {0, 0, 1920, 1050}, .uuid = {}, .builtIn = false}});
    workspace.removeObserver(first);
    desktop->postActiveSpaceChange();

    // In the first round, second is removed before its turn and third runs once, then drops out.
    // The next round reaches only first, whose repeated removal of second has no effect. The last
    // post finds no observer left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first", "screens 1"}));
}

TEST_F(SimWorkspaceTest, FrontmostAndActivationNeverNameOurOwnApplication)
{
    const auto ours = desktop->addApplication({.bundleIdentifier = std::string(applicationIdentifier)});
    EXPECT_EQ(workspace.ownBundleIdentifier(), std::string(applicationIdentifier));
    EXPECT_EQ(workspace.frontmostApplication(), std::nullopt);

    desktop->setFrontmost(editor);
    EXPECT_EQ(workspace.frontmostApplication()->pid, editor);
    // Putting our own application in front leaves the previous answer standing, so the editor is
    // still reported.
    desktop->setFrontmost(ours);
    EXPECT_EQ(workspace.frontmostApplication()->pid, editor);
    EXPECT_TRUE(workspace.activate(helper));
    // Activating ourselves succeeds, yet the reported application stays the helper.
    EXPECT_TRUE(workspace.activate(ours));
    EXPECT_EQ(workspace.frontmostApplication()->pid, helper);
    EXPECT_FALSE(workspace.activate(4242));
    // The failed activation of an unknown pid counts too, while setFrontmost does not: helper,
    // ours and 4242 make 3.
    EXPECT_EQ(desktop->callCount(SimCallKind::activation), 3u);

    desktop->postTermination(helper);
    // Nothing takes over when the frontmost application ends; there is no fallback to the editor
    // activated before it.
    EXPECT_EQ(workspace.frontmostApplication(), std::nullopt);
    desktop->setOwnBundleIdentifier(std::nullopt);
    EXPECT_EQ(workspace.ownBundleIdentifier(), std::nullopt);
}

TEST_F(SimWorkspaceTest, LaunchingOpeningAndDescribingAnswerAsConfigured)
{
    desktop->addInstalledApplication("org.example.editor",
                                     {.path = "/usr/share/applications/editor.desktop", .name = "Editor",
                                      .iconName = "accessories-text-editor"});
    // Registered by path only. describeApplication looks up paths, whereas installedApplication
    // and launchApplication look up bundle identifiers.
    desktop->addApplicationOnDisk("/opt/tool.desktop", {.bundleIdentifier = "org.example.tool", .name = "Tool"});

    EXPECT_EQ(workspace.installedApplication("org.example.editor")->name, "Editor");
    EXPECT_EQ(workspace.installedApplication("org.example.none"), std::nullopt);
    EXPECT_TRUE(workspace.launchApplication("org.example.editor"));
    EXPECT_FALSE(workspace.launchApplication("org.example.none"));
    EXPECT_EQ(listedPids().size(), 3u) << "launching only records the request";
    EXPECT_EQ(workspace.describeApplication("/opt/tool.desktop")->bundleIdentifier, "org.example.tool");
    EXPECT_EQ(workspace.describeApplication("/opt/other.desktop"), std::nullopt);

    EXPECT_TRUE(workspace.openURL("https://example.org/"));
    // Scheme matching ignores case. Without configuration, web addresses open and the custom
    // scheme is refused.
    EXPECT_TRUE(workspace.openURL("HTTP://example.org/"));
    EXPECT_FALSE(workspace.openURL("x-example-settings:privacy"));
    EXPECT_FALSE(workspace.openURL("no scheme"));
    // Replaces the accepted schemes rather than adding to them, so https is refused afterwards.
    desktop->setOpenedURLSchemes({"x-example-settings"});
    EXPECT_TRUE(workspace.openURL("x-example-settings:privacy"));
    EXPECT_FALSE(workspace.openURL("https://example.org/"));
    const auto opened = desktop->callLog(SimCallKind::urlOpen);
    ASSERT_EQ(opened.size(), 6u);
    // Index 2 is the custom address as first tried, when it was refused: refused addresses are
    // logged in call order with the rest.
    EXPECT_EQ(opened[2].name, "x-example-settings:privacy");

    EXPECT_TRUE(workspace.startNewInstance());
    desktop->setNewInstanceStarts(false);
    EXPECT_FALSE(workspace.startNewInstance());
    EXPECT_EQ(desktop->callCount(SimCallKind::newInstance), 2u);
    EXPECT_EQ(desktop->callLog(SimCallKind::launch).front().name, "org.example.editor");
}

TEST_F(SimWorkspaceTest, TrustHintLoginItemsAndSmallServices)
{
    std::vector<bool> trustSeen;
    // The observer gets no argument and has to ask isTrusted itself, so the recorded values show
    // that the state changes before the call. The third post comes after removal and leaves no
    // entry.
    const ObserverToken trustToken =
        accessibility.addTrustChangedObserver([&] { trustSeen.push_back(accessibility.isTrusted()); });
    desktop->postTrustChange(false);
    desktop->postTrustChange(true);
    accessibility.removeTrustChangedObserver(trustToken);
    desktop->postTrustChange(false);
    EXPECT_EQ(trustSeen, (std::vector<bool>{false, true}));
    // Trust is false after the last post, so this returns false and logs one prompt.
    EXPECT_FALSE(accessibility.isTrustedWithPrompt());
    EXPECT_EQ(desktop->callCount(SimCallKind::trustPrompt), 1u);

    LoginItems& loginItems = *platform.loginItems;
    EXPECT_EQ(loginItems.status(), LoginItemStatus::notRegistered);
    EXPECT_TRUE(loginItems.registerItem().succeeded);
    EXPECT_EQ(loginItems.status(), LoginItemStatus::enabled);
    // The failure stays set until cleared. While it is set, an operation reports this message and
    // leaves the status as it was, so the item remains enabled.
    desktop->setLoginItemFailure("The operation could not be completed.");
    const auto failed = loginItems.unregisterItem();
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.errorMessage, "The operation could not be completed.");
    EXPECT_EQ(loginItems.status(), LoginItemStatus::enabled);
    desktop->setLoginItemFailure(std::nullopt);
    EXPECT_EQ(loginItems.unregisterItem().errorMessage, "");
    EXPECT_EQ(loginItems.status(), LoginItemStatus::notRegistered);
    // Sets the status directly, reaching a state that the register and unregister calls above do
    // not produce.
    desktop->setLoginItemStatus(LoginItemStatus::requiresApproval);
    EXPECT_EQ(loginItems.status(), LoginItemStatus::requiresApproval);

    int presses = 0;
    const ObserverToken pressToken = platform.outsidePressMonitor->addObserver([&] { ++presses; });
    desktop->postOutsidePress();
    platform.outsidePressMonitor->removeObserver(pressToken);
    desktop->postOutsidePress();
    EXPECT_EQ(presses, 1);

    platform.beeper->beep();
    platform.beeper->beep();
    EXPECT_EQ(desktop->callCount(SimCallKind::beep), 2u);
    EXPECT_FALSE(platform.motionPreference->prefersReducedMotion());
    desktop->setPrefersReducedMotion(true);
    EXPECT_TRUE(platform.motionPreference->prefersReducedMotion());
    // The simulated event source has no descriptor to wait on, so callers must cope with nullopt.
    EXPECT_EQ(platform.eventSource->fileDescriptor(), std::nullopt);
}

TEST_F(SimWorkspaceTest, KnobMisuseThrows)
{
    const auto window = desktop->addWindow({.pid = editor});
    desktop->removeWindow(window);
    // Unknown pids and window numbers, including that of a removed window, throw instead of being
    // ignored, so a mistake in a test's setup shows at once.
    EXPECT_THROW(desktop->addWindow({.pid = 4242}), std::invalid_argument);
    EXPECT_THROW(desktop->setWindow(window, {}), std::invalid_argument);
    EXPECT_THROW(desktop->window(999), std::invalid_argument);
    EXPECT_THROW(desktop->postHide(4242), std::invalid_argument);
    // The exception to the rule: a notification may be posted for a window already removed, since
    // news of its destruction can come after it has gone.
    EXPECT_NO_THROW(desktop->postWindowNotification(window, "AXUIElementDestroyed"));
}

} // namespace
} // namespace corvella
