/*
 * Stores the time-outs set for single processes under one mutex and turns them into deadlines,
 * with the default standing in for a process that has no entry.
 */
#include "platform/x11/MessagingTimeouts.h"

#include <algorithm>

namespace corvella::x11 {

void MessagingTimeouts::set(std::int32_t pid, double seconds)
{
    const std::lock_guard lock(mutex_);
    if (seconds == 0) {
        seconds_.erase(pid);
    } else {
        seconds_[pid] = seconds;
    }
}

void MessagingTimeouts::keepOnly(const std::set<std::int32_t>& runningPids)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(seconds_, [&](const auto& entry) { return !runningPids.contains(entry.first); });
}

double MessagingTimeouts::seconds(std::int32_t pid) const
{
    const std::lock_guard lock(mutex_);
    const auto found = seconds_.find(pid);
    return found == seconds_.end() ? defaultSeconds : found->second;
}

// Takes no lock itself: seconds() locks the mutex, which is not recursive. Without an entry the
// deadline is 6 seconds from now.
Deadline MessagingTimeouts::deadlineFor(std::int32_t pid) const
{
    // Longer than a day is as good as forever, and stays within the clock's range.
    const double bounded = std::min(seconds(pid), 86'400.0);
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
}

} // namespace corvella::x11
