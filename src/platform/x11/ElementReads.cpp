/*
 * Loads and caches what element calls need to know of the desktop. start runs first and fills in
 * the window manager and client list; depending on the extent, it adds the facts of one window or
 * reads the whole desktop ahead. The accessors answer from the cache and ask the server only for
 * what is not there yet. Requests are sent in groups before their replies are awaited, which saves
 * round trips. Cached values are not refreshed by themselves, so they describe the desktop as it
 * was when read.
 */
#include "platform/x11/ElementReads.h"

#include <array>
#include <utility>

#include "platform/x11/MonitorReader.h"
#include "platform/x11/X11Context.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

struct ClientList {
    ReplyStatus status = ReplyStatus::ok;
    std::vector<xcb_window_t> frontToBack;
};

xcb_get_property_cookie_t requestClientList(XcbConnection& connection)
{
    return connection.requestProperty(connection.root(), connection.ewmh()->_NET_CLIENT_LIST_STACKING,
                                      XCB_ATOM_WINDOW);
}

ClientList collectClientList(XcbConnection& connection, xcb_get_property_cookie_t cookie, Deadline deadline)
{
    const auto reply = connection.await<xcb_get_property_reply_t>(cookie.sequence, deadline);
    ClientList list;
    noteFailure(list.status, reply.status);
    // A missing property yields an empty list, not an error; the order is reversed because EWMH
    // lists the bottom window first.
    const auto items = propertyItems(reply.value.get()).value_or(std::vector<std::uint32_t>{});
    list.frontToBack.assign(items.rbegin(), items.rend());
    return list;
}

} // namespace

ReplyStatus ElementReads::start(X11Context& context, XcbConnection& connection, Deadline deadline,
                                std::optional<xcb_window_t> window)
{
    // Later calls of a batch stop here, so the window they pass is not read ahead; facts() fetches
    // it on demand if it is not cached.
    if (started_) {
        return ReplyStatus::ok;
    }
    // Everything goes out before the first reply is awaited.
    const auto clientsCookie = requestClientList(connection);
    std::optional<WindowFactsRequest> windowFacts;
    if (extent_ == Extent::oneCall && window) {
        windowFacts = requestWindowFacts(connection, std::array{*window});
    }
    // The check window found last time is passed in, and the one found now is stored below for the
    // next start, even if another reply failed.
    manager_ = readWindowManagerInfo(connection, deadline, context.lastCheckWindow);
    ClientList clients = collectClientList(connection, clientsCookie, deadline);
    // Collected before any status is examined, so a failure elsewhere does not leave these replies
    // unclaimed.
    WindowFactsBatch facts = windowFacts ? collectWindowFacts(connection, *windowFacts, deadline) : WindowFactsBatch{};
    context.lastCheckWindow = manager_.checkWindow.value_or(XCB_WINDOW_NONE);
    ReplyStatus status = manager_.status;
    noteFailure(status, clients.status);
    noteFailure(status, facts.status);
    // started_ is still false here, so the next call on these reads starts over.
    if (status != ReplyStatus::ok) {
        return status;
    }
    clients_ = std::move(clients.frontToBack);
    if (windowFacts) {
        facts_[*window] = std::move(facts.windows.front());
    }
    // Without a window manager the desktop is not read ahead, yet the start still counts as done;
    // the caller has to check manager() itself.
    if (extent_ == Extent::wholeDesktop && manager_.present(*connection.ewmh())) {
        status = readWholeDesktop(context, connection, deadline);
    }
    started_ = status == ReplyStatus::ok;
    return status;
}

ReplyStatus ElementReads::readWholeDesktop(X11Context& context, XcbConnection& connection, Deadline deadline)
{
    // The facts and title requests for the clients go out before any of their replies is awaited,
    // so the waiting does not grow by a round trip per window.
    const WindowFactsRequest factsRequest = requestWindowFacts(connection, clients_);
    std::vector<WindowTitleRequest> titleRequests;
    for (const xcb_window_t window : clients_) {
        titleRequests.push_back(requestWindowTitle(connection, window));
    }
    // These two ask and wait on their own; their answers come right after the
    // facts' and titles'.
    const GlobalSpace space(readMonitors(connection, deadline));
    refreshActiveWindows(context.activeWindows, connection, deadline);
    WindowFactsBatch facts = collectWindowFacts(connection, factsRequest, deadline);
    ReplyStatus status = facts.status;
    std::map<xcb_window_t, std::string> titles;
    // The loop goes on after a failure so that each title request sent above is also collected.
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        WindowTitle title = collectWindowTitle(connection, titleRequests[i], deadline);
        noteFailure(status, title.status);
        titles.emplace(clients_[i], std::move(title.text));
    }
    // Nothing has been put into the facts, title, pid or monitor caches yet, so a failed pass
    // leaves no partial results there.
    if (status != ReplyStatus::ok) {
        return status;
    }
    WindowPids pids;
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        // The pid must be read before the next line moves the facts away. A window that has gone
        // keeps an empty entry, so the pids stay aligned with clients_.
        pids.pids.push_back(facts.windows[i] ? facts.windows[i]->pid : std::nullopt);
        facts_[clients_[i]] = std::move(facts.windows[i]);
    }
    clientPids_ = std::move(pids);
    titles_ = std::move(titles);
    space_ = space;
    return ReplyStatus::ok;
}

WindowFactsRead ElementReads::facts(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    // An entry may hold empty facts: the window was already found gone, and the server is not
    // asked again.
    if (const auto found = facts_.find(window); found != facts_.end()) {
        return WindowFactsRead{ReplyStatus::ok, found->second};
    }
    WindowFactsBatch read = readWindowFacts(connection, std::array{window}, deadline);
    if (read.status != ReplyStatus::ok) {
        return WindowFactsRead{read.status, std::nullopt};
    }
    // The cache takes a copy first; the original is moved into the result afterwards, so these two
    // lines cannot be swapped.
    facts_[window] = read.windows.front();
    return WindowFactsRead{ReplyStatus::ok, std::move(read.windows.front())};
}

void ElementReads::replaceFacts(const WindowFacts& facts) { facts_[facts.window] = facts; }

WindowPids ElementReads::clientPids(XcbConnection& connection, Deadline deadline)
{
    if (!clientPids_) {
        WindowPids pids = readWindowPids(connection, clients_, deadline);
        // A failure is handed back without being cached, so a later call can try again with its
        // own deadline.
        if (pids.status != ReplyStatus::ok) {
            return pids;
        }
        clientPids_ = std::move(pids);
    }
    return *clientPids_;
}

WindowTitle ElementReads::title(XcbConnection& connection, xcb_window_t window, Deadline deadline)
{
    if (const auto found = titles_.find(window); found != titles_.end()) {
        return WindowTitle{ReplyStatus::ok, found->second};
    }
    WindowTitle title = readWindowTitle(connection, window, deadline);
    // Only a title that was read successfully is kept; after a failure the next request asks the
    // server again.
    if (title.status == ReplyStatus::ok) {
        titles_.emplace(window, title.text);
    }
    return title;
}

GlobalSpace ElementReads::space(XcbConnection& connection, Deadline deadline)
{
    // The monitors are read at most once, so positions converted within one batch use the same
    // layout.
    if (!space_) {
        space_ = GlobalSpace(readMonitors(connection, deadline));
    }
    return *space_;
}

void ElementReads::refreshActiveWindows(ActiveWindowTracker& tracker, XcbConnection& connection, Deadline deadline)
{
    // The flag belongs to these reads while the tracker is passed in from outside, so a new batch
    // refreshes the tracker again.
    if (!activeWindowsRefreshed_) {
        tracker.refresh(connection, deadline);
        activeWindowsRefreshed_ = true;
    }
}

} // namespace corvella::x11
