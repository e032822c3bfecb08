/*
 * Derives the running applications from the desktop's windows. groupByProcess() gathers the
 * windows by pid, and one representative window per group supplies the hints by which the
 * application is identified. Reading hints is split into a request and a collect half, so that the
 * requests of many applications can be under way together. The groups point into the DesktopState,
 * which must stay unchanged while they are in use.
 */
#include "platform/x11/RunningApplications.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/ApplicationIdentifier.h"
#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

struct ApplicationWindows {
    std::int32_t pid = 0;
    std::vector<const WindowFacts*> windows;  // in the order they were managed
};

// Makes an empty text the same as a missing one, so that hints are either absent or have content.
std::optional<std::string> nonEmpty(std::string text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> executableName(std::int32_t pid)
{
    const std::string process = "/proc/" + std::to_string(pid);
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink(process + "/exe", error);
    // The link of another user's process is often unreadable; comm usually is readable, though the
    // kernel cuts its name to 15 characters. A process that has ended gives an empty name and so
    // none.
    if (!error) {
        return nonEmpty(executable.filename().string());
    }
    std::ifstream command(process + "/comm");
    std::string name;
    std::getline(command, name);
    return nonEmpty(name);
}

// The two null-separated parts of WM_CLASS.
std::pair<std::optional<std::string>, std::optional<std::string>> classParts(const std::optional<std::string>& value)
{
    if (!value) {
        return {};
    }
    const std::size_t split = value->find('\0');
    if (split == std::string::npos) {
        return {nonEmpty(*value), std::nullopt};
    }
    std::string rest = value->substr(split + 1);
    // "xterm\0XTerm\0" splits into "xterm" and "XTerm\0"; cutting at the next null drops the
    // terminator and whatever follows it.
    rest.erase(std::find(rest.begin(), rest.end(), '\0'), rest.end());
    return {nonEmpty(value->substr(0, split)), nonEmpty(rest)};
}

// Applications come in the order of their first managed window, and so do the windows within each.
// A group is made only when a window is about to join it, so none is empty.
std::vector<ApplicationWindows> groupByProcess(const DesktopState& desktop)
{
    std::map<xcb_window_t, const WindowFacts*> byWindow;
    for (const WindowFacts& facts : desktop.frontToBack) {
        byWindow.emplace(facts.window, &facts);
    }
    std::vector<ApplicationWindows> applications;
    const auto add = [&](const WindowFacts* facts) {
        // A window without a pid cannot be assigned to a process and is left out.
        if (!facts->pid) {
            return;
        }
        auto found = std::find_if(applications.begin(), applications.end(),
                                  [&](const ApplicationWindows& application) { return application.pid == *facts->pid; });
        if (found == applications.end()) {
            applications.push_back(ApplicationWindows{*facts->pid, {}});
            // push_back may have moved the elements, so the iterator is taken anew.
            found = applications.end() - 1;
        }
        // The second pass below offers every window again; comparing pointers keeps those already
        // placed from being added twice.
        if (std::find(found->windows.begin(), found->windows.end(), facts) == found->windows.end()) {
            found->windows.push_back(facts);
        }
    };
    for (const xcb_window_t window : desktop.mappingOrder) {
        // The managed list may name a window that has no facts here; it is skipped.
        if (const auto found = byWindow.find(window); found != byWindow.end()) {
            add(found->second);
        }
    }
    // A window the stacking list has and the managed list lacks comes last.
    for (const WindowFacts& facts : desktop.frontToBack) {
        add(&facts);
    }
    return applications;
}

// The first normal window in managed order, else the first window of all. The group must not be
// empty, as front() relies on it.
const WindowFacts& representativeWindow(const ApplicationWindows& application)
{
    for (const WindowFacts* facts : application.windows) {
        if (facts->kind == WindowKind::normal) {
            return *facts;
        }
    }
    return *application.windows.front();
}

} // namespace

WindowIdentityHints readIdentityHints(XcbConnection& connection, xcb_window_t window, std::int32_t pid,
                                      Deadline deadline)
{
    return collectIdentityHints(connection, requestIdentityHints(connection, window, pid), deadline);
}

// Sends both property requests without waiting for either. The pid only travels along, for
// collectIdentityHints() to look up the executable's name.
IdentityHintsRequest requestIdentityHints(XcbConnection& connection, xcb_window_t window, std::int32_t pid)
{
    return IdentityHintsRequest{
        pid,
        connection.requestProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
        connection.requestProperty(window, connection.atoms().gtkApplicationId),
    };
}

WindowIdentityHints collectIdentityHints(XcbConnection& connection, const IdentityHintsRequest& request,
                                         Deadline deadline)
{
    const auto wmClass = connection.await<xcb_get_property_reply_t>(request.wmClass.sequence, deadline);
    const auto applicationId = connection.await<xcb_get_property_reply_t>(request.applicationId.sequence, deadline);
    WindowIdentityHints hints;
    // WM_CLASS holds the instance before the class, and the tie takes them in that order.
    std::tie(hints.wmClassInstance, hints.wmClassClass) = classParts(propertyBytes(wmClass.value.get()));
    if (const auto id = propertyBytes(applicationId.value.get())) {
        hints.applicationId = nonEmpty(*id);
    }
    hints.executableName = executableName(request.pid);
    return hints;
}

std::vector<RunningApplication> runningApplications(XcbConnection& connection, const DesktopState& desktop,
                                                    X11Context& context, Deadline deadline)
{
    const std::vector<ApplicationWindows> applications = groupByProcess(desktop);
    // Every application's hints go out before the first is awaited.
    std::vector<IdentityHintsRequest> hints;
    for (const ApplicationWindows& application : applications) {
        hints.push_back(requestIdentityHints(connection, representativeWindow(application).window, application.pid));
    }
    std::vector<RunningApplication> result;
    // hints[index] belongs to applications[index], as both were filled in the same order.
    for (std::size_t index = 0; index < applications.size(); ++index) {
        const ApplicationWindows& application = applications[index];
        const WindowFacts& representative = representativeWindow(application);
        const ApplicationIdentity identity =
            context.applications->identify(collectIdentityHints(connection, hints[index], deadline));
        RunningApplication record;
        record.pid = application.pid;
        // Our own process gets the built-in identifier whatever its windows' hints say; its name
        // still comes from identify().
        record.bundleIdentifier =
            application.pid == context.ownPid ? std::string(applicationIdentifier) : identity.bundleIdentifier;
        record.name = identity.name;
        // The representative is normal whenever the application has a normal window at all, so a
        // single one makes it regular, even beside windows of other kinds.
        record.activationPolicy =
            representative.kind == WindowKind::normal ? ActivationPolicy::regular : ActivationPolicy::accessory;
        // One window that is not hidden is enough to make the application count as visible.
        record.hidden = std::all_of(application.windows.begin(), application.windows.end(),
                                    [](const WindowFacts* facts) { return facts->hidden; });
        result.push_back(std::move(record));
    }
    return result;
}

} // namespace corvella::x11
