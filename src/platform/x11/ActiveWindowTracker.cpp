/*
 * Turns the window manager's active-window property into a list of processes, the most recent
 * first. A refresh drops entries whose window is gone, then passes a newly active window to note,
 * which moves its process to the front. The queries answer from this list without asking the X
 * server. The mutex guards the list and is not held while refresh or note waits for X replies.
 */
#include "platform/x11/ActiveWindowTracker.h"

#include <algorithm>
#include <array>

#include "platform/x11/RunningApplications.h"
#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

// At most this many processes are remembered.
constexpr std::size_t rememberedProcesses = 64;

} // namespace

void ActiveWindowTracker::refresh(XcbConnection& connection, Deadline deadline)
{
    const xcb_ewmh_connection_t& ewmh = *connection.ewmh();
    // Both requests go out before either reply is awaited, so the two reads overlap instead of
    // costing a round trip each.
    const auto activeCookie = connection.requestProperty(connection.root(), ewmh._NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW);
    const auto clientsCookie = connection.requestProperty(connection.root(), ewmh._NET_CLIENT_LIST, XCB_ATOM_WINDOW);
    const auto active = connection.await<xcb_get_property_reply_t>(activeCookie.sequence, deadline);
    const auto clients = connection.await<xcb_get_property_reply_t>(clientsCookie.sequence, deadline);
    // A closed window must not keep its application's focus from the
    // application's other processes.
    if (const auto managed = propertyItems(clients.value.get())) {
        keepOnly(*managed);
    }
    const auto window = propertyFirstItem(active.value.get());
    if (!window || *window == XCB_WINDOW_NONE) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // The window already at the front changes nothing, which spares the process lookup below.
        if (!recent_.empty() && recent_.front().window == *window) {
            return;
        }
    }
    const std::array<xcb_window_t, 1> windows{*window};
    const WindowPids pids = readWindowPids(connection, windows, deadline);
    // A window of unknown process, or one of ours, leaves the list alone, so the previous
    // application stays in front.
    if (pids.pids.front() && *pids.pids.front() != ownPid_) {
        note(connection, *window, *pids.pids.front(), deadline);
    }
}

void ActiveWindowTracker::note(XcbConnection& connection, xcb_window_t window, std::int32_t pid, Deadline deadline)
{
    // entryOf takes the mutex itself, so it must run before the lock below: std::mutex is not
    // recursive. A process that already has an entry keeps its identity; one whose entry was
    // dropped is identified again.
    const auto known = entryOf(pid);
    std::string identity = known ? known->identity
                                 : applications_.identify(readIdentityHints(connection, window, pid, deadline))
                                       .bundleIdentifier;
    const std::lock_guard lock(mutex_);
    // Erasing before inserting keeps one entry per process: with A, B, C in the list, activating C
    // gives C, A, B.
    std::erase_if(recent_, [&](const Entry& entry) { return entry.pid == pid; });
    recent_.insert(recent_.begin(), Entry{pid, window, std::move(identity)});
    // A call adds at most one entry, so removing one is enough: a 65th process pushes out the one
    // active longest ago.
    if (recent_.size() > rememberedProcesses) {
        recent_.pop_back();
    }
}

void ActiveWindowTracker::keepOnly(const std::vector<std::uint32_t>& managedWindows)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(recent_, [&](const Entry& entry) {
        return std::find(managedWindows.begin(), managedWindows.end(), entry.window) == managedWindows.end();
    });
}

std::optional<ActiveWindowTracker::Entry> ActiveWindowTracker::entryOf(std::int32_t pid) const
{
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(recent_.begin(), recent_.end(), [&](const Entry& entry) { return entry.pid == pid; });
    if (found == recent_.end()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<xcb_window_t> ActiveWindowTracker::lastActiveOf(std::int32_t pid) const
{
    const auto entry = entryOf(pid);
    if (!entry) {
        return std::nullopt;
    }
    return entry->window;
}

std::optional<xcb_window_t> ActiveWindowTracker::focusedWindowOf(std::int32_t pid) const
{
    const auto entry = entryOf(pid);
    if (!entry) {
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    const auto latest = std::find_if(recent_.begin(), recent_.end(),
                                     [&](const Entry& candidate) { return candidate.identity == entry->identity; });
    // The first entry with this identity is the application's latest process. If xterm processes
    // 10 and 20 share an identity and 20 was active last, 10 gets nothing and 20 gets its window.
    // The end check is needed because the list may have changed since entryOf released the mutex.
    if (latest == recent_.end() || latest->pid != pid) {
        return std::nullopt;
    }
    return latest->window;
}

std::vector<std::pair<std::int32_t, xcb_window_t>> ActiveWindowTracker::byRecency() const
{
    const std::lock_guard lock(mutex_);
    std::vector<std::pair<std::int32_t, xcb_window_t>> processes;
    for (const Entry& entry : recent_) {
        processes.emplace_back(entry.pid, entry.window);
    }
    return processes;
}

} // namespace corvella::x11
