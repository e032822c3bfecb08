/*
 * Finds the windows that can be tiled and ties each one to the Accessibility element through which
 * it is moved. Discovery picks the applications in scope, indexes them by process id and filters
 * the on-screen window list against that index. Binding then goes process by process, reads the
 * application's window elements and pairs them with the listed windows, by window number where
 * there is one and by frame otherwise. An application or window that cannot be read is left out of
 * the result instead of raising an error. No window data is kept between calls, so fresh frames
 * need a new discovery before binding.
 */
#include "windows/TerminalWindows.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/WindowMatching.h"
#include "platform/ApplicationIdentifier.h"
#include "windows/AccessibilityReads.h"
#include "windows/Logging.h"

namespace corvella {

namespace {

// A failed query counts as not settable, so an element that gives no clear answer is left out of
// tiling.
bool isSettable(Accessibility& accessibility, const AXElement& element, std::string_view attribute)
{
    const AXSettableResult result = accessibility.isAttributeSettable(element, attribute);
    return result.code == AXError::success && result.settable;
}

// What a window-list entry takes over from its application when it becomes a VisibleWindow.
struct Owner {
    std::int32_t pid = 0;
    std::string bundleID;
    std::string name;
};

// Tries the name the application reports, then the catalog entry with the same bundle identifier,
// then the literal "App". Only an absent name falls through; one reported as an empty string is
// kept.
std::string ownerName(const RunningApplication& application, const std::string& bundleID)
{
    if (application.name) {
        return *application.name;
    }
    const auto& catalog = ManagedApp::catalog();
    const auto entry = std::find_if(catalog.begin(), catalog.end(),
                                    [&](const ManagedApp& app) { return app.bundleID == bundleID; });
    return entry != catalog.end() ? entry->name : std::string("App");
}

// Owners by process id; the first record of a pid wins.
std::unordered_map<std::int32_t, Owner> ownersByPid(const std::vector<RunningApplication>& applications)
{
    std::unordered_map<std::int32_t, Owner> owners;
    for (const auto& application : applications) {
        std::string bundleID = application.bundleIdentifier.value_or(std::string());
        // Must come before the next line, which moves bundleID away.
        std::string name = ownerName(application, bundleID);
        owners.try_emplace(application.pid, Owner{application.pid, std::move(bundleID), std::move(name)});
    }
    return owners;
}

// Passing this test guarantees an owner in scope, a window number and bounds. visible()
// dereferences all three without checking again, so these checks cannot be dropped here alone.
bool isTileableEntry(const WindowListEntry& entry, const std::unordered_map<std::int32_t, Owner>& owners)
{
    if (!entry.ownerPid || !owners.contains(*entry.ownerPid)) {
        return false;
    }
    if (!entry.layer || *entry.layer != 0) {
        return false;
    }
    // A missing alpha passes, a reported one must be above zero. The negated form also rejects
    // NaN, for which every ordering comparison is false.
    if (entry.alpha && !(*entry.alpha > 0)) {
        return false;
    }
    if (!entry.windowNumber || !entry.bounds) {
        return false;
    }
    // Both limits are inclusive: 160 by 100 passes, 159 by 400 does not.
    return entry.bounds->width >= TerminalWindows::minimumWidth
           && entry.bounds->height >= TerminalWindows::minimumHeight;
}

// The `auto` parameter lets this free function take an AccessibleCandidate, a type private to
// TerminalWindows that it could not name. The window keeps the list's frame; the candidate's own
// frame is dropped.
TerminalWindow bind(const VisibleWindow& window, const auto& candidate)
{
    return TerminalWindow{window, candidate.element, candidate.isFocused, candidate.title};
}

} // namespace

std::string TerminalWindows::selfBundleID(Workspace& workspace)
{
    return workspace.ownBundleIdentifier().value_or(std::string(applicationIdentifier));
}

const std::set<std::string>& TerminalWindows::excludedSystemBundleIDs()
{
    // Built on first use. C++ makes the initialisation of a local static thread-safe, so the main
    // thread and the worker may both arrive here first.
    static const std::set<std::string> identifiers{
        "com.apple.loginwindow",   "com.apple.dock",       "com.apple.WindowManager",
        "com.apple.controlcenter", "com.apple.notificationcenterui", "com.apple.Spotlight",
    };
    return identifiers;
}

std::vector<RunningApplication> TerminalWindows::runningRegularApps(const WindowSystemServices& services)
{
    const std::string self = selfBundleID(services.workspace);
    const auto& excluded = excludedSystemBundleIDs();
    std::vector<RunningApplication> kept;
    for (auto& application : services.workspace.runningApplications()) {
        // The test for a missing bundle identifier stands before the two that dereference it. The
        // selected scope, served by runningApps, applies none of these filters.
        if (application.activationPolicy != ActivationPolicy::regular || application.terminated
            || !application.bundleIdentifier || *application.bundleIdentifier == self
            || excluded.contains(*application.bundleIdentifier)) {
            continue;
        }
        kept.push_back(std::move(application));
    }
    return kept;
}

std::vector<RunningApplication> TerminalWindows::runningApps(const WindowSystemServices& services,
                                                             const std::vector<std::string>& bundleIDs)
{
    std::vector<RunningApplication> applications;
    std::unordered_set<std::int32_t> seenPids;
    for (const auto& bundleID : bundleIDs) {
        for (auto& application : services.workspace.runningApplications(bundleID)) {
            // insert reports true only for a new pid, so an identifier listed twice adds its
            // processes once, at the place of their first sighting.
            if (seenPids.insert(application.pid).second) {
                applications.push_back(std::move(application));
            }
        }
    }
    return applications;
}

std::vector<std::int32_t> TerminalWindows::runningPIDs(const WindowSystemServices& services, AppScopeMode scope,
                                                       const std::vector<std::string>& bundleIDs)
{
    const auto applications = scope == AppScopeMode::allVisible ? runningRegularApps(services)
                                                                : runningApps(services, bundleIDs);
    std::vector<std::int32_t> pids;
    pids.reserve(applications.size());
    for (const auto& application : applications) {
        pids.push_back(application.pid);
    }
    return pids;
}

std::vector<VisibleWindow> TerminalWindows::visible(const WindowSystemServices& services, AppScopeMode scope,
                                                    const std::vector<std::string>& bundleIDs)
{
    const auto owners = ownersByPid(scope == AppScopeMode::allVisible ? runningRegularApps(services)
                                                                      : runningApps(services, bundleIDs));
    // With no application in scope the window server is not asked at all.
    if (owners.empty()) {
        return {};
    }
    const auto entries = services.windowServer.onScreenWindows();
    // An absent list gives the same empty result as a list without tileable windows; callers
    // cannot tell the two apart.
    if (!entries) {
        return {};
    }
    std::vector<VisibleWindow> windows;
    // The list's order is kept, and frontmostWindowID depends on it when it takes the first match.
    for (const auto& entry : *entries) {
        if (!isTileableEntry(entry, owners)) {
            continue;
        }
        // at() cannot throw here, because isTileableEntry has found this pid in the map.
        const Owner& owner = owners.at(*entry.ownerPid);
        windows.push_back(VisibleWindow{*entry.windowNumber, owner.pid, owner.bundleID, owner.name, *entry.bounds});
    }
    return windows;
}

std::optional<std::uint32_t> TerminalWindows::frontmostWindowID(const WindowSystemServices& services,
                                                                const std::vector<VisibleWindow>& among)
{
    const auto frontmost = services.workspace.frontmostApplication();
    if (among.empty()) {
        return std::nullopt;
    }
    // With windows 7 (pid 10), 8 (pid 20) and 9 (pid 20), and pid 20 in front, the answer is 8. If
    // the frontmost application owns none of them, or there is none, it is 7.
    if (frontmost) {
        const auto owned = std::find_if(among.begin(), among.end(),
                                        [&](const VisibleWindow& window) { return window.pid == frontmost->pid; });
        if (owned != among.end()) {
            return owned->id;
        }
    }
    return among.front().id;
}

std::vector<TerminalWindow> TerminalWindows::accessible(const WindowSystemServices& services,
                                                        const std::vector<VisibleWindow>& matches)
{
    // Groups in order of each pid's first window, so passes are repeatable.
    std::vector<std::int32_t> pidOrder;
    std::unordered_map<std::int32_t, std::vector<VisibleWindow>> windowsByPid;
    for (const auto& window : matches) {
        // operator[] creates an empty group the first time a pid appears, and the test below uses
        // that emptiness to record its place. Windows of pids 5, 9, 5 give the order 5, 9 with two
        // windows in the first group.
        auto& group = windowsByPid[window.pid];
        if (group.empty()) {
            pidOrder.push_back(window.pid);
        }
        group.push_back(window);
    }
    std::vector<TerminalWindow> bound;
    for (const std::int32_t pid : pidOrder) {
        auto processWindows = accessibleForProcess(services.accessibility, pid, windowsByPid[pid]);
        std::move(processWindows.begin(), processWindows.end(), std::back_inserter(bound));
    }
    return bound;
}

// Pairs in two passes: windows whose number an element reports are bound directly, the rest are
// matched by frame against the elements still free. A window that neither pass can pair is missing
// from the result.
std::vector<TerminalWindow> TerminalWindows::accessibleForProcess(Accessibility& accessibility, std::int32_t pid,
                                                                  const std::vector<VisibleWindow>& windows)
{
    const AXElement application = accessibility.applicationElement(pid);
    // Set ahead of the reads below, so that an application that has stopped responding does not
    // hold up the pass for long.
    accessibility.setMessagingTimeout(application, messagingTimeoutSeconds);
    const auto elements = readAttribute<std::vector<AXElement>>(accessibility, application, "AXWindows");
    if (!elements) {
        qCDebug(windowsLog, "AXWindows unavailable for pid %d", pid);
        return {};
    }
    // Read once per application and handed to each candidate instead of being asked again for
    // every element.
    const FocusedWindow focused = focusedWindow(accessibility, application);

    std::vector<AccessibleCandidate> candidates;
    for (const auto& element : *elements) {
        if (auto made = candidate(accessibility, element, focused)) {
            candidates.push_back(std::move(*made));
        }
    }
    std::unordered_map<std::uint32_t, std::size_t> candidateByID;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (candidates[index].windowID) {
            // If two elements report the same number, the first keeps it and the later one stays
            // free for the frame pass.
            candidateByID.try_emplace(*candidates[index].windowID, index);
        }
    }

    std::vector<TerminalWindow> bound;
    std::vector<bool> used(candidates.size(), false);
    std::vector<const VisibleWindow*> unmatched;
    for (const auto& window : windows) {
        const auto hit = candidateByID.find(window.id);
        if (hit == candidateByID.end()) {
            unmatched.push_back(&window);
            continue;
        }
        bound.push_back(bind(window, candidates[hit->second]));
        used[hit->second] = true;
    }
    if (unmatched.empty()) {
        return bound;
    }

    // `remaining` and `remainingFrames` grow in step, so a position means the same candidate in
    // both. `preferred` holds such positions, not candidate indices: with candidates 0, 1 and 2,
    // where 0 is used and 2 is focused, remaining is {1, 2} and preferred is {1}.
    std::vector<std::size_t> remaining;
    std::vector<Rect> remainingFrames;
    std::set<std::size_t> preferred;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (used[index]) {
            continue;
        }
        if (candidates[index].isFocused) {
            // Taken before the push below, while the size still equals the position this candidate
            // is about to get.
            preferred.insert(remaining.size());
        }
        remaining.push_back(index);
        remainingFrames.push_back(candidates[index].frame);
    }
    std::vector<Rect> unmatchedFrames;
    for (const VisibleWindow* window : unmatched) {
        unmatchedFrames.push_back(window->frame);
    }
    const auto pairs = WindowMatching::matches(unmatchedFrames, remainingFrames, frameMatchTolerance, preferred);
    // Each pair holds positions in the two frame lists, which lead back through `unmatched` and
    // `remaining`. In the example above, the pair (0, 1) binds unmatched[0] to candidates[2].
    for (const auto& [visibleIndex, remainingIndex] : pairs) {
        bound.push_back(bind(*unmatched[visibleIndex], candidates[remaining[remainingIndex]]));
    }
    return bound;
}

// Keeps the element as well as its number, because the number may be unavailable; candidate()
// accepts a match on either.
TerminalWindows::FocusedWindow TerminalWindows::focusedWindow(Accessibility& accessibility,
                                                              const AXElement& application)
{
    FocusedWindow focused;
    focused.element = readAttribute<AXElement>(accessibility, application, "AXFocusedWindow");
    if (focused.element) {
        focused.windowID = windowID(accessibility, *focused.element);
    }
    return focused;
}

std::optional<TerminalWindows::AccessibleCandidate>
TerminalWindows::candidate(Accessibility& accessibility, const AXElement& element, const FocusedWindow& focused)
{
    // The tests that can reject an element come first, so its number, main state and title are
    // read only when it will be kept.
    if (!isTileable(accessibility, element)) {
        return std::nullopt;
    }
    const auto elementFrame = frame(accessibility, element);
    if (!elementFrame) {
        return std::nullopt;
    }
    AccessibleCandidate made{element, *elementFrame, windowID(accessibility, element), false, {}};
    const bool isMain = readAttribute<bool>(accessibility, element, "AXMain").value_or(false);
    // Numbers are compared only when both are known, so two missing ones do not count as equal.
    // When an application's main and focused windows differ, both are marked.
    made.isFocused = isMain || (made.windowID && focused.windowID && *made.windowID == *focused.windowID)
                     || (focused.element && *focused.element == element);
    made.title = readAttribute<std::string>(accessibility, element, "AXTitle").value_or(std::string());
    return made;
}

bool TerminalWindows::isTileable(Accessibility& accessibility, const AXElement& element)
{
    // An unreadable subrole passes: some applications do not report one for
    // their ordinary windows.
    const auto subrole = readAttribute<std::string>(accessibility, element, "AXSubrole");
    if (subrole && *subrole != "AXStandardWindow") {
        return false;
    }
    // An unreadable minimised or full-screen state counts as false and lets the element pass,
    // while an unreadable answer to the settable queries below rejects it.
    if (readAttribute<bool>(accessibility, element, "AXMinimized").value_or(false)) {
        return false;
    }
    if (readAttribute<bool>(accessibility, element, "AXFullScreen").value_or(false)) {
        return false;
    }
    return isSettable(accessibility, element, "AXPosition") && isSettable(accessibility, element, "AXSize");
}

std::optional<std::uint32_t> TerminalWindows::windowID(Accessibility& accessibility, const AXElement& element)
{
    const AXWindowNumberResult result = accessibility.windowNumber(element);
    // Zero is treated as no number, which sends the window to frame matching instead of the lookup
    // by number.
    if (result.code != AXError::success || !result.windowNumber || *result.windowNumber == 0) {
        return std::nullopt;
    }
    return result.windowNumber;
}

// Both halves must be readable; with either missing, candidate() drops the element.
std::optional<Rect> TerminalWindows::frame(Accessibility& accessibility, const AXElement& element)
{
    const auto position = readAttribute<Point>(accessibility, element, "AXPosition");
    if (!position) {
        return std::nullopt;
    }
    const auto size = readAttribute<Size>(accessibility, element, "AXSize");
    if (!size) {
        return std::nullopt;
    }
    return Rect{position->x, position->y, size->width, size->height};
}

} // namespace corvella
