/*
 * Keeps one accessibility observer per watched process next to a set of workspace observations,
 * and passes what they report to onEvent_ as short strings. Application events first go through
 * isWatchedApp; for launches and terminations syncAXObservers then runs before the reason is sent.
 * That sync compares the processes wanted under the current scope with observers_, detaching the
 * surplus and attaching what is absent. observers_ is the only record of what is attached, so
 * entries leave it through detachAXObserver alone, which also destroys the platform observer.
 */
#include "windows/AXObserverManager.h"

#include <array>
#include <string_view>

#include "platform/PlatformWords.h"
#include "windows/Logging.h"
#include "windows/TerminalWindows.h"

namespace corvella {

namespace {

// Registered on each observed process, in this order.
constexpr std::array<std::string_view, 4> observedNotifications{
    "AXWindowCreated",
    "AXUIElementDestroyed",
    "AXWindowMiniaturized",
    "AXWindowDeminiaturized",
};

} // namespace

AXObserverManager::AXObserverManager(WindowSystemServices services, EventCallback onEvent)
    : services_(services), onEvent_(std::move(onEvent))
{
}

AXObserverManager::~AXObserverManager() { stop(); }

void AXObserverManager::installSystemObserversIfNeeded()
{
    // The token list doubles as the installed flag, so a repeated call cannot register the
    // callbacks twice.
    if (!workspaceTokens_.empty()) {
        return;
    }
    Workspace& workspace = services_.workspace;
    // The inner callback copies the prefix and the flag, because it outlives this helper's
    // parameters; the captured reference to the workspace is used only while installing.
    const auto observeApplications = [&](WorkspaceEvent event, std::string reasonPrefix, bool resynchronise) {
        return workspace.addObserver(
            event, [this, reasonPrefix, resynchronise](const WorkspaceNotification& notification) {
                handleApplicationEvent(notification, reasonPrefix, resynchronise);
            });
    };
    workspaceTokens_ = {
        workspace.addObserver(WorkspaceEvent::activeSpaceChanged,
                              [this](const WorkspaceNotification&) { onEvent_("spaceChanged"); }),
        observeApplications(WorkspaceEvent::applicationLaunched, "appLaunched:", true),
        observeApplications(WorkspaceEvent::applicationTerminated, "appTerminated:", true),
        observeApplications(WorkspaceEvent::applicationHidden, "appHidden:", false),
        observeApplications(WorkspaceEvent::applicationUnhidden, "appUnhidden:", false),
    };
    screenToken_ = workspace.addObserver(WorkspaceEvent::screenParametersChanged,
                                         [this](const WorkspaceNotification&) { onEvent_("screenChanged"); });
}

void AXObserverManager::syncAXObservers()
{
    // Once the trust is gone nothing stays attached. observers_ is then empty, so the first sync
    // after it returns attaches every wanted process again.
    if (!services_.accessibility.isTrusted()) {
        detachAll();
        return;
    }
    const std::vector<std::int32_t> wanted = wantedPIDs();
    const std::set<std::int32_t> wantedSet(wanted.begin(), wanted.end());
    // The erased iterator cannot be advanced, so detachAXObserver hands back the following entry.
    // With 10, 20 and 30 attached and 20 and 40 wanted, this loop drops 10 and 30 and the next one
    // adds 40.
    for (auto entry = observers_.begin(); entry != observers_.end();) {
        entry = wantedSet.contains(entry->first) ? std::next(entry) : detachAXObserver(entry);
    }
    for (const std::int32_t pid : wanted) {
        // Kept processes are left alone, so their registrations are not interrupted by a sync.
        if (!observers_.contains(pid)) {
            addAXObserver(pid);
        }
    }
}

// Emptying the containers and the screen token makes a second call, such as the destructor's after
// an explicit stop, do nothing, and lets the system observers be installed again later.
void AXObserverManager::stop()
{
    detachAll();
    for (const ObserverToken token : workspaceTokens_) {
        services_.workspace.removeObserver(token);
    }
    workspaceTokens_.clear();
    if (screenToken_) {
        services_.workspace.removeObserver(*screenToken_);
        screenToken_.reset();
    }
}

void AXObserverManager::addAXObserver(std::int32_t pid)
{
    Accessibility& accessibility = services_.accessibility;
    const AXObserverCreation creation = accessibility.createObserver(
        pid, [this](const AXElement&, const std::string& notification) { handleAXCallback(notification); });
    // Success without an observer id counts as a failure too, which keeps the dereference below
    // valid.
    if (creation.code != AXError::success || !creation.observer) {
        qCDebug(observerLog, "%s failed for pid %d: %d", platformWord(PlatformWord::observerCreationCall), pid,
                static_cast<int>(creation.code));
        return;
    }
    const AXObserverId observer = *creation.observer;
    const AXElement application = accessibility.applicationElement(pid);
    // One working registration is enough to keep the observer; with none it
    // would watch nothing while counting as attached, so it is dropped and
    // the next synchronisation tries again.
    bool anyRegistered = false;
    AXError lastFailure = AXError::success;
    for (const std::string_view notification : observedNotifications) {
        const AXError code = accessibility.addNotification(observer, application, notification);
        if (code == AXError::success) {
            anyRegistered = true;
        } else {
            // Only the latest refusal is kept, and it is logged only when all four registrations
            // fail.
            lastFailure = code;
        }
    }
    if (!anyRegistered) {
        // The observer has not entered observers_ yet, so it is destroyed directly instead of
        // through detachAXObserver.
        accessibility.destroyObserver(observer);
        qCDebug(observerLog, "%s failed for pid %d: %d", platformWord(PlatformWord::observerNotificationCall), pid,
                static_cast<int>(lastFailure));
        return;
    }
    observers_.emplace(pid, observer);
    qCDebug(observerLog, "Attached %s for pid %d", platformWord(PlatformWord::observerName), pid);
}

void AXObserverManager::detachAll()
{
    for (auto entry = observers_.begin(); entry != observers_.end();) {
        entry = detachAXObserver(entry);
    }
}

AXObserverManager::ObserverMap::iterator AXObserverManager::detachAXObserver(ObserverMap::iterator entry)
{
    // Both values are copied out first, because erasing the entry invalidates the iterator that
    // leads to them.
    const std::int32_t pid = entry->first;
    const AXObserverId observer = entry->second;
    const auto next = observers_.erase(entry);
    services_.accessibility.destroyObserver(observer);
    qCDebug(observerLog, "Detached %s for pid %d", platformWord(PlatformWord::observerName), pid);
    return next;
}

// The element was already discarded by the caller, so the reason tells what happened but not to
// which window or process: "ax:AXWindowMiniaturized", for example.
void AXObserverManager::handleAXCallback(const std::string& notification)
{
    qCDebug(observerLog, "AX notification received: %s", notification.c_str());
    onEvent_("ax:" + notification);
}

void AXObserverManager::handleApplicationEvent(const WorkspaceNotification& notification,
                                               const std::string& reasonPrefix, bool resynchronise)
{
    const std::optional<std::string> bundleID = isWatchedApp(notification.application);
    if (!bundleID) {
        return;
    }
    // Synchronising before the callback means that a listener reading activeObserverCount sees the
    // number after the launch or termination.
    if (resynchronise) {
        syncAXObservers();
    }
    // The reason is logged: it names the application as the desktop does.
    onEvent_(reasonPrefix + platformWords().shownIdentifier(*bundleID));
}

std::optional<std::string> AXObserverManager::isWatchedApp(const std::optional<RunningApplication>& application)
{
    if (!application || !application->bundleIdentifier) {
        return std::nullopt;
    }
    const std::string& bundleID = *application->bundleIdentifier;
    // In the selected scope membership in the set is enough, whatever the activation policy. In
    // the other scope the set is ignored: regular applications count, except this one itself.
    switch (scope) {
    case AppScopeMode::selected:
        return watchedBundleIDs.contains(bundleID) ? std::optional(bundleID) : std::nullopt;
    case AppScopeMode::allVisible: {
        if (application->activationPolicy != ActivationPolicy::regular) {
            return std::nullopt;
        }
        return bundleID == TerminalWindows::selfBundleID(services_.workspace) ? std::nullopt
                                                                               : std::optional(bundleID);
    }
    }
    // Reached only if scope holds a value outside its enumerators; such an event is dropped.
    return std::nullopt;
}

std::vector<std::int32_t> AXObserverManager::wantedPIDs()
{
    // Copying from the set gives sorted identifiers without duplicates. They are passed along in
    // either scope, together with the scope itself.
    const std::vector<std::string> bundleIDs(watchedBundleIDs.begin(), watchedBundleIDs.end());
    return TerminalWindows::runningPIDs(services_, scope, bundleIDs);
}

} // namespace corvella
