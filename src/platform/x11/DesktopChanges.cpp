/*
 * Compares two lists of client windows and turns their differences into change records, keeping no
 * state between calls. Windows are matched by id and grouped by pid: processStates condenses a
 * list to one record per process, and processesInOrder fixes the order in which processes are
 * reported. The result is then filled group by group, so a later step must not add records that
 * belong to an earlier group.
 */
#include "platform/x11/DesktopChanges.h"

#include <algorithm>
#include <map>

namespace corvella::x11 {

namespace {

using Kind = DesktopChange::Kind;

struct ProcessState {
    bool anyShown = false;
};

std::vector<std::int32_t> processesInOrder(const std::vector<TrackedWindow>& windows)
{
    std::vector<std::int32_t> pids;
    for (const TrackedWindow& window : windows) {
        if (std::find(pids.begin(), pids.end(), window.pid) == pids.end()) {
            pids.push_back(window.pid);
        }
    }
    return pids;
}

std::map<std::int32_t, ProcessState> processStates(const std::vector<TrackedWindow>& windows)
{
    std::map<std::int32_t, ProcessState> states;
    for (const TrackedWindow& window : windows) {
        // The first window of a pid creates its record, so a process whose windows are all hidden
        // is still present, with anyShown false.
        states[window.pid].anyShown = states[window.pid].anyShown || !window.hidden;
    }
    return states;
}

const TrackedWindow* find(const std::vector<TrackedWindow>& windows, xcb_window_t window)
{
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const TrackedWindow& entry) { return entry.window == window; });
    return found == windows.end() ? nullptr : &*found;
}

void addWindowChanges(const std::vector<TrackedWindow>& before, const std::vector<TrackedWindow>& after,
                      const std::map<std::int32_t, ProcessState>& earlier, std::vector<DesktopChange>& changes)
{
    for (const TrackedWindow& window : after) {
        const TrackedWindow* previous = find(before, window.window);
        // A window id that comes back under another pid counts as new here and as destroyed in the
        // loop below.
        if (previous == nullptr || previous->pid != window.pid) {
            // The launch already stands for a new process's windows: if pid 7 goes from none to
            // two, the result is one applicationLaunched and no windowCreated.
            if (earlier.contains(window.pid)) {
                changes.push_back({Kind::windowCreated, window.pid, window.window});
            }
        } else if (previous->hidden != window.hidden) {
            changes.push_back(
                {window.hidden ? Kind::windowMiniaturized : Kind::windowDeminiaturized, window.pid, window.window});
        }
    }
    for (const TrackedWindow& window : before) {
        const TrackedWindow* current = find(after, window.window);
        if (current == nullptr || current->pid != window.pid) {
            changes.push_back({Kind::windowDestroyed, window.pid, window.window});
        }
    }
}

} // namespace

std::vector<DesktopChange> desktopChanges(const std::vector<TrackedWindow>& before,
                                          const std::vector<TrackedWindow>& after)
{
    const auto earlier = processStates(before);
    const auto later = processStates(after);
    std::vector<DesktopChange> changes;
    for (const std::int32_t pid : processesInOrder(after)) {
        if (!earlier.contains(pid)) {
            changes.push_back({Kind::applicationLaunched, pid, XCB_WINDOW_NONE});
        }
    }
    addWindowChanges(before, after, earlier, changes);
    for (const std::int32_t pid : processesInOrder(after)) {
        const auto previous = earlier.find(pid);
        // Only processes in both lists qualify, so one that starts with all its windows hidden is
        // reported as launched but not as hidden. The pid comes from after, so later.at() finds
        // it.
        if (previous != earlier.end() && previous->second.anyShown != later.at(pid).anyShown) {
            changes.push_back(
                {later.at(pid).anyShown ? Kind::applicationUnhidden : Kind::applicationHidden, pid, XCB_WINDOW_NONE});
        }
    }
    for (const std::int32_t pid : processesInOrder(before)) {
        if (!later.contains(pid)) {
            changes.push_back({Kind::applicationTerminated, pid, XCB_WINDOW_NONE});
        }
    }
    return changes;
}

} // namespace corvella::x11
