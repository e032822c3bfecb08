/*
 * Answers workspace queries and carries out workspace requests against the desktop model shared
 * with SimulatedDesktop. The overrides reach that model through DesktopAccess::locked, and what
 * they return is copied out of it. Requests to activate, launch, open or start are logged before
 * their answer is worked out, so refused ones show up in the call log too. Observers added here
 * are only stored in the model; SimulatedDesktop's post functions call them later.
 */
#include "platform/sim/SimWorkspace.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return result;
}

bool opensScheme(const std::vector<std::string>& schemes, std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string scheme = lowered(url.substr(0, colon));
    return std::any_of(schemes.begin(), schemes.end(),
                       [&](const std::string& opened) { return lowered(opened) == scheme; });
}

} // namespace

SimWorkspace::SimWorkspace(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

std::vector<RunningApplication> SimWorkspace::runningApplications()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.listedApplications(); });
}

std::vector<RunningApplication> SimWorkspace::runningApplications(std::string_view bundleIdentifier)
{
    // The other overload has finished with the model by the time filtering starts, so this works
    // on a private copy.
    std::vector<RunningApplication> instances = runningApplications();
    std::erase_if(instances, [&](const RunningApplication& application) {
        return application.bundleIdentifier != bundleIdentifier;
    });
    return instances;
}

std::optional<RunningApplication> SimWorkspace::frontmostApplication()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) -> std::optional<RunningApplication> {
        // The model keeps a pid, not an application, so it is looked up on each call. No pid, or
        // one that is no longer running, both answer none.
        const SimApplication* frontmost = model.frontmost ? model.findRunning(*model.frontmost) : nullptr;
        if (frontmost == nullptr) {
            return std::nullopt;
        }
        return model.record(*frontmost);
    });
}

std::optional<std::string> SimWorkspace::ownBundleIdentifier()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) { return model.ownBundleIdentifier; });
}

// True means the application was running when asked. Whether makeFrontmost took effect is not
// checked, so the answer is the same for our own application, which never becomes frontmost.
bool SimWorkspace::activate(std::int32_t pid)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log({.kind = SimCallKind::activation, .pid = pid});
        if (model.findRunning(pid) == nullptr) {
            return false;
        }
        model.makeFrontmost(pid);
        // The list runs front to back, so its first element is the application's front window, and
        // its backend id is the window number raise() needs. The empty check matters because
        // front() on an empty vector is undefined.
        if (const std::vector<AXElement> windows = model.windowElements(pid); !windows.empty()) {
            model.raise(static_cast<std::uint32_t>(windows.front().backendId()));
        }
        return true;
    });
}

bool SimWorkspace::launchApplication(std::string_view bundleIdentifier)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log({.kind = SimCallKind::launch, .name = std::string(bundleIdentifier)});
        // The answer depends only on the identifier being installed. No application is added to
        // the running list, so a test that wants one calls postLaunch.
        return model.installedApplications.contains(bundleIdentifier);
    });
}

std::optional<InstalledApplication> SimWorkspace::installedApplication(std::string_view bundleIdentifier)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) -> std::optional<InstalledApplication> {
        const auto found = model.installedApplications.find(bundleIdentifier);
        if (found == model.installedApplications.end()) {
            return std::nullopt;
        }
        return found->second;
    });
}

std::optional<ApplicationDescription> SimWorkspace::describeApplication(std::string_view path)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) -> std::optional<ApplicationDescription> {
        const auto found = model.applicationsOnDisk.find(path);
        if (found == model.applicationsOnDisk.end()) {
            return std::nullopt;
        }
        return found->second;
    });
}

bool SimWorkspace::openURL(std::string_view url)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log({.kind = SimCallKind::urlOpen, .name = std::string(url)});
        // Only the scheme decides; the rest of the URL matters just for the log entry.
        return opensScheme(model.openedURLSchemes, url);
    });
}

bool SimWorkspace::startNewInstance()
{
    return DesktopAccess::locked(*desktop_, [](DesktopModel& model) {
        model.log({.kind = SimCallKind::newInstance});
        return model.newInstanceStarts;
    });
}

ObserverToken SimWorkspace::addObserver(WorkspaceEvent event, WorkspaceObserver observer)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        // The counter lives in the model, so workspaces sharing one desktop draw from the same
        // sequence and their tokens don't collide.
        const std::uint64_t token = model.nextToken++;
        // The callback sits behind a shared_ptr so that a delivery can copy the pointer under the
        // lock and call it afterwards, even if the entry is erased in between.
        model.workspaceObservers.emplace(
            token, WorkspaceSubscriber{.event = event,
                                       .observer = std::make_shared<const WorkspaceObserver>(std::move(observer))});
        return ObserverToken{token};
    });
}

// A delivery in progress looks each token up again at its turn, so removing an observer that is
// still waiting skips it. A callback already picked up still runs.
void SimWorkspace::removeObserver(ObserverToken token)
{
    DesktopAccess::locked(*desktop_, [&](DesktopModel& model) { model.workspaceObservers.erase(token.value); });
}

} // namespace corvella
