// The managed-app actions of CorvellaController: the app scope, the enabled
// apps, the custom apps and the launch of an enabled app. Every change of the
// managed set forgets what was tied to the old windows.

#include <algorithm>

#include "app/CorvellaController.h"
#include "platform/PlatformWords.h"

namespace corvella {

namespace {

constexpr std::string_view systemTerminal = "com.apple.Terminal";

bool inCategories(const ManagedApp& app, std::span<const AppCategory> chosen)
{
    return std::find(chosen.begin(), chosen.end(), app.category) != chosen.end();
}

} // namespace

void CorvellaController::triggerSetAppScopeMode(AppScopeMode mode)
{
    // The enabled set stays as it is for when the scope returns to "selected".
    settings_.setAppScopeMode(mode);
    applyAppSelection();
}

void CorvellaController::triggerApplyAppPreset(AppBundlePreset preset)
{
    settings_.setAppScopeMode(AppScopeMode::selected);
    const auto installed = settings_.installedTerminalBundleIDs();
    const auto& running = store_.runningBundleIDs();
    const auto presetCategories = categories(preset);
    std::set<std::string> present;
    std::set<std::string> wholeCategories;
    for (const auto& app : knownApps()) {
        if (!inCategories(app, presetCategories)) {
            continue;
        }
        wholeCategories.insert(app.bundleID);
        if (installed.contains(app.bundleID) || running.contains(app.bundleID)) {
            present.insert(app.bundleID);
        }
    }
    // With none of the preset's apps on this system, offer all of them.
    applyEnabledTerminals(present.empty() ? wholeCategories : present);
}

void CorvellaController::triggerToggleTerminal(std::string bundleID)
{
    auto enabled = settings_.enabledBundleIDs();
    if (enabled.contains(bundleID)) {
        // The last enabled app cannot be switched off.
        if (enabled.size() < 2) {
            return;
        }
        enabled.erase(bundleID);
    } else {
        enabled.insert(std::move(bundleID));
    }
    applyEnabledTerminals(enabled);
}

void CorvellaController::triggerAddRunningApp(std::string name, std::string bundleID)
{
    const auto apps = knownApps();
    const bool known = std::any_of(apps.begin(), apps.end(),
                                   [&bundleID](const ManagedApp& app) { return app.bundleID == bundleID; });
    if (!known) {
        settings_.customTerminalApps.push_back(ManagedApp{std::move(name), bundleID, AppCategory::custom, true});
        settings_.saveCustomTerminalApps();
    }
    settings_.setAppScopeMode(AppScopeMode::selected);
    auto enabled = settings_.enabledBundleIDs();
    enabled.insert(std::move(bundleID));
    applyEnabledTerminals(enabled);
}

void CorvellaController::triggerAddCustomTerminalApp()
{
    // Every way out before the add is silent: a cancelled chooser, or a file
    // that is not an application with an identifier.
    const auto path = services_.appChooser.chooseApplication(platformWord(PlatformWord::appChooserTitle),
                                                             platformWord(PlatformWord::appChooserMessage));
    if (!path) {
        return;
    }
    auto description = platform_.workspace->describeApplication(*path);
    if (!description || description->bundleIdentifier.empty()) {
        return;
    }
    triggerAddRunningApp(std::move(description->name), std::move(description->bundleIdentifier));
}

void CorvellaController::triggerRemoveCustomTerminalApp(std::string bundleID)
{
    std::erase_if(settings_.customTerminalApps, [&bundleID](const ManagedApp& app) { return app.bundleID == bundleID; });
    settings_.saveCustomTerminalApps();
    // No last-app guard: an emptied selection is stored as the system terminal.
    auto enabled = settings_.enabledBundleIDs();
    enabled.erase(bundleID);
    applyEnabledTerminals(enabled);
}

void CorvellaController::triggerLaunchTerminal()
{
    Workspace& workspace = *platform_.workspace;
    const auto enabled = sortedEnabledBundleIDs();
    const auto installed = std::find_if(enabled.begin(), enabled.end(), [&workspace](const std::string& bundleID) {
        return workspace.installedApplication(bundleID).has_value();
    });
    const std::string picked = installed != enabled.end() ? *installed : std::string(systemTerminal);
    if (!workspace.installedApplication(picked)) {
        return;
    }
    // Its windows come later, through the usual event path.
    workspace.launchApplication(picked);
}

void CorvellaController::applyEnabledTerminals(const std::set<std::string>& bundleIDs)
{
    settings_.setEnabledBundleIDs(bundleIDs);
    applyAppSelection();
}

void CorvellaController::applyAppSelection()
{
    forgetWindowState();
    watchManagedApps();
    syncStoreMetadata();
    updateStatusIcon();
    retileOrRefresh();
}

void CorvellaController::watchManagedApps()
{
    // Read back, so that the stored fallback of an emptied selection applies.
    observerManager_.scope = settings_.appScopeMode();
    observerManager_.watchedBundleIDs = settings_.enabledBundleIDs();
    observerManager_.syncAXObservers();
}

void CorvellaController::forgetWindowState()
{
    // The zoomed window is not moved back; the next pass gives it a slot.
    stateMachine_.reset();
    slotMemory_.reset();
    zoomedWindow_.reset();
    undoFrames_.clear();
}

std::vector<ManagedApp> CorvellaController::knownApps() const
{
    std::vector<ManagedApp> apps = ManagedApp::catalog();
    apps.insert(apps.end(), settings_.customTerminalApps.begin(), settings_.customTerminalApps.end());
    return apps;
}

} // namespace corvella
