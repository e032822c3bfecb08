/*
 * Answers questions about running applications from a fresh reading of the desktop, and hands
 * launching, opening and lookups of installed applications to the context's application service. A
 * query takes a snapshot (connection, deadline, desktop state), then derives applications or
 * windows from it; later reads in the same call reuse its deadline, so they share one time budget.
 * When the snapshot has no desktop, list queries come back empty, the frontmost application is
 * none and activation returns false. Finding the frontmost application and choosing a window to
 * activate also draw on the active-window record in the shared context, which holds the observers
 * too.
 */
#include "platform/x11/X11Workspace.h"

#include <algorithm>
#include <utility>

#include "platform/ApplicationIdentifier.h"
#include "platform/x11/DesktopReader.h"
#include "platform/x11/RunningApplications.h"

namespace corvella::x11 {

namespace {

// The connection is borrowed, and it is non-null whenever desktop holds a value, so callers test
// only desktop before using either.
struct Snapshot {
    XcbConnection* connection = nullptr;
    Deadline deadline{};
    std::optional<DesktopState> desktop;
};

Snapshot takeSnapshot(X11Context& context)
{
    Snapshot snapshot;
    snapshot.connection = context.connections->forThisThread();
    if (snapshot.connection == nullptr || !snapshot.connection->alive()) {
        return snapshot;
    }
    // The clock starts after the connection lookup, so the whole bound of 6 seconds is left for
    // reading the desktop and for what follows in the same call.
    snapshot.deadline = deadlineAfter(defaultCallBound);
    snapshot.desktop = readDesktop(*snapshot.connection, snapshot.deadline).state;
    return snapshot;
}

std::vector<RunningApplication> applicationsOf(X11Context& context, const Snapshot& snapshot)
{
    if (!snapshot.desktop) {
        return {};
    }
    return runningApplications(*snapshot.connection, *snapshot.desktop, context, snapshot.deadline);
}

// The window activating an application brings forward: the one it last had
// active, else its frontmost shown window, else its frontmost one.
xcb_window_t windowToActivate(X11Context& context, const std::vector<const WindowFacts*>& windows, std::int32_t pid)
{
    // The remembered window counts only if it is among the windows passed in; one that has closed
    // since falls through to the next choice.
    const auto last = context.activeWindows.lastActiveOf(pid);
    const auto tracked = std::find_if(windows.begin(), windows.end(),
                                      [&](const WindowFacts* facts) { return facts->window == last; });
    if (tracked != windows.end()) {
        return (*tracked)->window;
    }
    const auto shown =
        std::find_if(windows.begin(), windows.end(), [](const WindowFacts* facts) { return !facts->hidden; });
    // The list must not be empty, or front() has nothing to return; activate leaves early when the
    // pid owns no window.
    return shown != windows.end() ? (*shown)->window : windows.front()->window;
}

} // namespace

std::vector<RunningApplication> X11Workspace::runningApplications()
{
    return applicationsOf(*context_, takeSnapshot(*context_));
}

std::vector<RunningApplication> X11Workspace::runningApplications(std::string_view bundleIdentifier)
{
    // An empty result can mean that nothing matched or that the desktop could not be read; the two
    // are not told apart.
    std::vector<RunningApplication> applications = runningApplications();
    std::erase_if(applications, [&](const RunningApplication& application) {
        return application.bundleIdentifier != bundleIdentifier;
    });
    return applications;
}

std::optional<RunningApplication> X11Workspace::frontmostApplication()
{
    const Snapshot snapshot = takeSnapshot(*context_);
    if (!snapshot.desktop) {
        return std::nullopt;
    }
    // This comes before byRecency is walked below, which would otherwise go by an older record.
    context_->activeWindows.refresh(*snapshot.connection, snapshot.deadline);
    const std::vector<RunningApplication> applications = applicationsOf(*context_, snapshot);
    // An entry counts only if its exact window still belongs to the pid and the pid is a listed
    // application. With entries (40, A) and (70, B) and A closed, the answer is 70, even if 40
    // still has other windows.
    for (const auto& [pid, window] : context_->activeWindows.byRecency()) {
        const auto windows = snapshot.desktop->windowsOf(pid);
        const bool stillThere = std::any_of(windows.begin(), windows.end(),
                                            [&](const WindowFacts* facts) { return facts->window == window; });
        const auto application = std::find_if(applications.begin(), applications.end(),
                                               [&](const RunningApplication& entry) { return entry.pid == pid; });
        if (stillThere && application != applications.end()) {
            return *application;
        }
    }
    return std::nullopt;
}

std::optional<std::string> X11Workspace::ownBundleIdentifier() { return std::string(applicationIdentifier); }

bool X11Workspace::activate(std::int32_t pid)
{
    const Snapshot snapshot = takeSnapshot(*context_);
    if (!snapshot.desktop) {
        return false;
    }
    const auto windows = snapshot.desktop->windowsOf(pid);
    if (windows.empty()) {
        return false;
    }
    XcbConnection& connection = *snapshot.connection;
    // EWMH uses this source type for pagers and similar tools that act for the user, as opposed to
    // an application raising itself.
    xcb_ewmh_request_change_active_window(connection.ewmh(), connection.screenNumber(),
                                          windowToActivate(*context_, windows, pid), XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    // True means that the request was sent; the window manager still decides whether the window
    // comes forward.
    return xcb_flush(connection.raw()) > 0;
}

bool X11Workspace::launchApplication(std::string_view bundleIdentifier)
{
    return context_->applications->launchApplication(bundleIdentifier);
}

std::optional<InstalledApplication> X11Workspace::installedApplication(std::string_view bundleIdentifier)
{
    return context_->applications->installedApplication(bundleIdentifier);
}

std::optional<ApplicationDescription> X11Workspace::describeApplication(std::string_view path)
{
    return context_->applications->describeApplication(path);
}

bool X11Workspace::openURL(std::string_view url) { return context_->applications->openURL(url); }

bool X11Workspace::startNewInstance() { return context_->applications->startNewInstance(); }

ObserverToken X11Workspace::addObserver(WorkspaceEvent event, WorkspaceObserver observer)
{
    // One list serves all events, so the observer is wrapped in a filter for the one it asked for.
    // Both captures are held by value because the wrapper outlives this call.
    return context_->workspaceObservers.add(
        [event, observer = std::move(observer)](const WorkspaceNotification& notification) {
            if (notification.event == event) {
                observer(notification);
            }
        });
}

void X11Workspace::removeObserver(ObserverToken token) { context_->workspaceObservers.remove(token); }

} // namespace corvella::x11
