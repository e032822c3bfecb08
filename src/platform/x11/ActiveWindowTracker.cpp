#include "platform/x11/ActiveWindowTracker.h"

#include <algorithm>
#include <array>

#include "platform/x11/WindowPids.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

// Processes that quit stay listed until this many others were active since.
constexpr std::size_t rememberedProcesses = 64;

} // namespace

void ActiveWindowTracker::note(xcb_window_t window, std::optional<std::int32_t> pid)
{
    if (window == XCB_WINDOW_NONE || !pid || *pid == ownPid_) {
        return;
    }
    const std::lock_guard lock(mutex_);
    std::erase_if(recent_, [&](const auto& entry) { return entry.first == *pid; });
    recent_.insert(recent_.begin(), {*pid, window});
    if (recent_.size() > rememberedProcesses) {
        recent_.pop_back();
    }
}

void ActiveWindowTracker::refresh(XcbConnection& connection, Deadline deadline)
{
    const auto reply = connection.await<xcb_get_property_reply_t>(
        connection.requestProperty(connection.root(), connection.ewmh()->_NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW)
            .sequence,
        deadline);
    const auto window = propertyFirstItem(reply.value.get());
    if (!window || *window == XCB_WINDOW_NONE) {
        return;
    }
    const std::array<xcb_window_t, 1> windows{*window};
    const WindowPids pids = readWindowPids(connection, windows, deadline);
    note(*window, pids.pids.front());
}

std::optional<xcb_window_t> ActiveWindowTracker::lastActiveOf(std::int32_t pid) const
{
    const std::lock_guard lock(mutex_);
    for (const auto& [entryPid, window] : recent_) {
        if (entryPid == pid) {
            return window;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::int32_t, xcb_window_t>> ActiveWindowTracker::byRecency() const
{
    const std::lock_guard lock(mutex_);
    return recent_;
}

} // namespace corvella::x11
