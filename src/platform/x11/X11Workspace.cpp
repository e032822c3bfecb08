#include "platform/x11/X11Workspace.h"

#include <algorithm>
#include <utility>

#include "platform/ApplicationIdentifier.h"
#include "platform/x11/DesktopLook.h"

namespace corvella::x11 {

namespace {

// What a workspace call works on: the calling thread's connection and the
// look at the desktop it reads from.
struct WorkspaceCall {
    XcbConnection* connection = nullptr;
    Deadline deadline{};
    DesktopLook own;
    DesktopLook* look = nullptr;

    explicit WorkspaceCall(X11Context& context) : connection(context.connections->forThisThread())
    {
        if (connection != nullptr && connection->alive()) {
            deadline = deadlineAfter(defaultCallBound);
            look = &lookForCall(context, own);
        }
    }
    WorkspaceCall(const WorkspaceCall&) = delete;
    WorkspaceCall& operator=(const WorkspaceCall&) = delete;

    const std::optional<DesktopState>& desktop() { return look->desktop(*connection, deadline).state; }
};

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
    WorkspaceCall call(*context_);
    if (call.look == nullptr) {
        return {};
    }
    return call.look->applications(*context_, *call.connection, call.deadline);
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
    WorkspaceCall call(*context_);
    if (call.look == nullptr || !call.desktop()) {
        return std::nullopt;
    }
    context_->activeWindows.refresh(*call.connection, call.deadline);
    const std::vector<RunningApplication> applications = call.look->applications(*context_, *call.connection,
                                                                                 call.deadline);
    for (const auto& [pid, window] : context_->activeWindows.byRecency()) {
        const auto windows = call.desktop()->windowsOf(pid);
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
    WorkspaceCall call(*context_);
    if (call.look == nullptr || !call.desktop()) {
        return false;
    }
    const auto windows = call.desktop()->windowsOf(pid);
    if (windows.empty()) {
        return false;
    }
    XcbConnection& connection = *call.connection;
    xcb_ewmh_request_change_active_window(connection.ewmh(), connection.screenNumber(),
                                          windowToActivate(*context_, windows, pid), XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_WINDOW_NONE);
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
