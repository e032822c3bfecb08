#include "platform/x11/DesktopObserver.h"

#include <algorithm>
#include <set>
#include <utility>

#include <xcb/randr.h>

#include "platform/AXNames.h"
#include "platform/x11/DesktopReader.h"
#include "platform/x11/RunningApplications.h"
#include "platform/x11/WindowManagerInfo.h"

namespace corvella::x11 {

namespace {

std::string notificationName(DesktopChange::Kind kind)
{
    switch (kind) {
    case DesktopChange::Kind::windowCreated:
        return std::string(AXNotification::windowCreated);
    case DesktopChange::Kind::windowDestroyed:
        return std::string(AXNotification::elementDestroyed);
    case DesktopChange::Kind::windowMiniaturized:
        return std::string(AXNotification::windowMiniaturized);
    case DesktopChange::Kind::windowDeminiaturized:
        return std::string(AXNotification::windowDeminiaturized);
    default:
        return {};
    }
}

std::optional<WorkspaceEvent> workspaceEvent(DesktopChange::Kind kind)
{
    switch (kind) {
    case DesktopChange::Kind::applicationLaunched:
        return WorkspaceEvent::applicationLaunched;
    case DesktopChange::Kind::applicationTerminated:
        return WorkspaceEvent::applicationTerminated;
    case DesktopChange::Kind::applicationHidden:
        return WorkspaceEvent::applicationHidden;
    case DesktopChange::Kind::applicationUnhidden:
        return WorkspaceEvent::applicationUnhidden;
    // An empty result tells deliver() that this is a window change, meant for the accessibility
    // observers.
    default:
        return std::nullopt;
    }
}

} // namespace

DesktopObserver::DesktopObserver(std::shared_ptr<X11Context> context) : context_(std::move(context))
{
    XcbConnection& connection = context_->connections->main();
    const std::uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Events are selected before the first reads, so a change made in between still arrives as an
    // event. The mask replaces this connection's earlier selection on the root window, so it has
    // to name every kind needed.
    xcb_change_window_attributes(connection.raw(), connection.root(), XCB_CW_EVENT_MASK, &rootMask);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection.raw(), &xcb_randr_id);
    if (randr != nullptr && randr->present != 0) {
        randrFirstEvent_ = randr->first_event;
        xcb_randr_select_input(connection.raw(), connection.root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    }
    watchWindowManager();
    // The first list is only a baseline; delivering it would report each application already
    // running as launched.
    refreshWindows(false);
    context_->activeWindows.refresh(connection, deadlineAfter(defaultCallBound));
    // Registration comes last, so the router is given an observer whose baseline has been read.
    context_->router.add(this);
}

DesktopObserver::~DesktopObserver() { context_->router.remove(this); }

void DesktopObserver::consume(const xcb_generic_event_t& event)
{
    // The top bit marks events sent by another client with SendEvent; without the mask they would
    // match none of the types below.
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_PROPERTY_NOTIFY) {
        consumeProperty(reinterpret_cast<const xcb_property_notify_event_t&>(event));
    } else if (type == XCB_DESTROY_NOTIFY) {
        // Only the check window matters here. Client windows that go away are noticed through
        // _NET_CLIENT_LIST.
        trustChanged_ = trustChanged_ ||
                        reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == checkWindow_;
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        screensChanged_ = screensChanged_ || reinterpret_cast<const xcb_configure_notify_event_t&>(event).window ==
                                                 context_->connections->main().root();
    } else if (randrFirstEvent_ != 0 && (type == randrFirstEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                         type == randrFirstEvent_ + XCB_RANDR_NOTIFY)) {
        screensChanged_ = true;
    }
}

void DesktopObserver::consumeProperty(const xcb_property_notify_event_t& event)
{
    XcbConnection& connection = context_->connections->main();
    const xcb_ewmh_connection_t& ewmh = *connection.ewmh();
    if (event.window != connection.root()) {
        // On windows other than the root only _NET_WM_STATE counts, so a changed title, for
        // instance, does not cause a new read of the desktop.
        windowsChanged_ = windowsChanged_ || event.atom == ewmh._NET_WM_STATE;
        return;
    }
    if (event.atom == ewmh._NET_CLIENT_LIST) {
        windowsChanged_ = true;
    } else if (event.atom == ewmh._NET_ACTIVE_WINDOW) {
        activeChanged_ = true;
    } else if (event.atom == ewmh._NET_CURRENT_DESKTOP) {
        spaceChanged_ = true;
    } else if (event.atom == ewmh._NET_WORKAREA) {
        screensChanged_ = true;
    } else if (event.atom == ewmh._NET_SUPPORTING_WM_CHECK) {
        trustChanged_ = true;
    }
}

// Each flag is cleared before its work, so one set again while that work runs stays for a later
// batch. The active window is refreshed first, ahead of any delivery to observers.
void DesktopObserver::finishBatch()
{
    XcbConnection& connection = context_->connections->main();
    if (std::exchange(activeChanged_, false)) {
        context_->activeWindows.refresh(connection, deadlineAfter(defaultCallBound));
    }
    if (std::exchange(trustChanged_, false)) {
        watchWindowManager();
        context_->trustObservers.deliver();
    }
    if (std::exchange(windowsChanged_, false)) {
        refreshWindows(true);
    }
    if (std::exchange(spaceChanged_, false)) {
        deliverWorkspace(WorkspaceEvent::activeSpaceChanged, std::nullopt);
    }
    if (std::exchange(screensChanged_, false)) {
        deliverWorkspace(WorkspaceEvent::screenParametersChanged, std::nullopt);
    }
}

// Selecting the structure events of the check window reports a window manager
// that dies without tidying up.
void DesktopObserver::watchWindowManager()
{
    XcbConnection& connection = context_->connections->main();
    const WindowManagerInfo manager = readWindowManagerInfo(connection, deadlineAfter(defaultCallBound));
    // Without a window manager this becomes XCB_WINDOW_NONE, which matches no destroyed window. A
    // new manager sets _NET_SUPPORTING_WM_CHECK on the root window, which leads back here to watch
    // its check window.
    checkWindow_ = manager.checkWindow.value_or(XCB_WINDOW_NONE);
    if (checkWindow_ != XCB_WINDOW_NONE) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection.raw(), checkWindow_, XCB_CW_EVENT_MASK, &mask);
    }
}

void DesktopObserver::refreshWindows(bool deliverChanges)
{
    XcbConnection& connection = context_->connections->main();
    const Deadline deadline = deadlineAfter(defaultCallBound);
    const DesktopRead read = readDesktop(connection, deadline);
    if (read.status != ReplyStatus::ok) {
        // Looked at again with the next change.
        return;
    }
    std::vector<TrackedWindow> windows;
    std::map<std::int32_t, RunningApplication> applications;
    if (read.state) {
        for (const xcb_window_t window : read.state->mappingOrder) {
            for (const WindowFacts& facts : read.state->frontToBack) {
                if (facts.window == window && facts.pid) {
                    windows.push_back(TrackedWindow{window, *facts.pid, facts.hidden});
                }
            }
        }
        for (RunningApplication& application : runningApplications(connection, *read.state, *context_, deadline)) {
            applications.emplace(application.pid, std::move(application));
        }
    }
    for (const TrackedWindow& window : windows) {
        if (std::none_of(windows_.begin(), windows_.end(),
                         [&](const TrackedWindow& known) { return known.window == window.window; })) {
            connection.watchWindow(window.window);
        }
    }
    const std::vector<DesktopChange> changes = desktopChanges(windows_, windows);
    windows_ = std::move(windows);
    std::map<std::int32_t, RunningApplication> previous = std::exchange(applications_, std::move(applications));
    std::set<std::int32_t> runningPids;
    for (const auto& [pid, application] : applications_) {
        runningPids.insert(pid);
    }
    context_->timeouts.keepOnly(runningPids);
    if (!deliverChanges) {
        return;
    }
    for (const DesktopChange& change : changes) {
        deliver(change, change.kind == DesktopChange::Kind::applicationTerminated ? previous : applications_);
    }
}

void DesktopObserver::deliver(const DesktopChange& change,
                              const std::map<std::int32_t, RunningApplication>& applications)
{
    if (const auto event = workspaceEvent(change.kind)) {
        const auto found = applications.find(change.pid);
        std::optional<RunningApplication> application;
        // When the process has no description, the event is still delivered, with no application
        // attached.
        if (found != applications.end()) {
            application = found->second;
            // Set on the copy, since the description was recorded while the process still had
            // windows.
            application->terminated = change.kind == DesktopChange::Kind::applicationTerminated;
        }
        deliverWorkspace(*event, std::move(application));
        return;
    }
    context_->axObservers.deliver(AXElement(AXElement::Kind::window, change.pid, change.window),
                                  notificationName(change.kind));
}

void DesktopObserver::deliverWorkspace(WorkspaceEvent event, std::optional<RunningApplication> application)
{
    context_->workspaceObservers.deliver(WorkspaceNotification{event, std::move(application)});
}

} // namespace corvella::x11
