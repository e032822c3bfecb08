#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "platform/x11/XcbConnection.h"

namespace corvella::x11 {

// The messaging time-out of each process's elements, from any thread.
class MessagingTimeouts {
public:
    static constexpr double defaultSeconds = 6.0;

    // 0 restores the default; the caller has checked the value.
    void set(std::int32_t pid, double seconds);
    // Forgets the time-outs of every other process: a process that has gone
    // keeps nothing here, and a new one that gets its pid starts afresh.
    void keepOnly(const std::set<std::int32_t>& runningPids);
    double seconds(std::int32_t pid) const;
    Deadline deadlineFor(std::int32_t pid) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int32_t, double> seconds_;
};

} // namespace corvella::x11
