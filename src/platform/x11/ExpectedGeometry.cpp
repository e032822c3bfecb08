/*
 * Keeps, for each window, the frames its requests lead to and answers reads with the last of them
 * while the server's frame still fits. expect() appends steps; frame() trims them or drops the
 * entry, so even a read changes the map and needs the mutex.
 */
#include "platform/x11/ExpectedGeometry.h"

#include <algorithm>

namespace corvella::x11 {

Rect ExpectedGeometry::frame(xcb_window_t window, const Rect& onServer)
{
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(window);
    if (found == pending_.end()) {
        return onServer;
    }
    Pending& pending = found->second;
    if (Clock::now() >= pending.expires) {
        pending_.erase(found);
        return onServer;
    }
    // The latest step the server shows: everything up to it is done.
    const auto reached = std::find(pending.steps.rbegin(), pending.steps.rend(), onServer);
    if (reached != pending.steps.rend()) {
        // base() is one past the step found, so that step goes too: with steps A, B, C and the
        // server at B, only C stays and B becomes `before`.
        pending.steps.erase(pending.steps.begin(), reached.base());
        pending.before = onServer;
        if (pending.steps.empty()) {
            pending_.erase(found);
            return onServer;
        }
        return pending.steps.back();
    }
    if (onServer == pending.before) {
        return pending.steps.back();
    }
    pending_.erase(found);
    return onServer;
}

void ExpectedGeometry::expect(xcb_window_t window, const Rect& believed, const Rect& expected, Deadline expires)
{
    const std::lock_guard lock(mutex_);
    // Windows that are gone are read no more: their expectations end here.
    const auto now = Clock::now();
    std::erase_if(pending_, [&](const auto& entry) { return entry.second.expires <= now; });
    // An existing entry keeps its first `before`; `believed` counts only for a new one.
    Pending& pending = pending_.try_emplace(window, Pending{believed, {}, expires}).first->second;
    pending.steps.push_back(expected);
    pending.expires = std::max(pending.expires, expires);
}

} // namespace corvella::x11
