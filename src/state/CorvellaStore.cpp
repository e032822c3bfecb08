/*
 * Holds the application state and announces changes to it one property at a time. Each setter
 * defined here takes its argument by value and hands it to assign(), which compares, stores and
 * then emits changed(). Derived answers such as effectiveOuterMargin(), availableTerminals() and
 * the shortcut labels are recomputed from the fields and have no property of their own, so a
 * listener showing one must react to the properties it is built from. No setter here adjusts
 * another field, so values that belong together have to be kept in step by the caller.
 */
#include "state/CorvellaStore.h"

#include <algorithm>
#include <utility>

#include "platform/PlatformWords.h"

namespace corvella {

// Seeds the fields directly instead of through the setters, so construction emits no signal. The
// installed and running sets start empty, so until they are filled availableTerminals() depends on
// the enabled set alone.
CorvellaStore::CorvellaStore(QObject* parent)
    : QObject(parent)
    , allTerminals_(ManagedApp::catalog())
    , shortcuts_(defaultHotKeyBindings())
{
    for (const auto& app : ManagedApp::terminals()) {
        enabledBundleIDs_.insert(app.bundleID);
    }
}

// T is deduced from both the field and the value, so the two must have exactly the same type, and
// that type needs operator==.
template <typename T>
void CorvellaStore::assign(T& field, T value, StoreProperty property)
{
    // Vectors compare element by element, so the same displays in another order count as a change;
    // sets compare by content alone.
    if (field == value) {
        return;
    }
    // The field is written before the signal, so a directly connected slot already reads the new
    // value through the accessor. Nothing here touches the field after the signal, and a slot that
    // writes an equal value back stops at the comparison above instead of looping.
    field = std::move(value);
    Q_EMIT changed(property);
}

void CorvellaStore::setIsTrusted(bool value)
{
    assign(isTrusted_, std::move(value), StoreProperty::isTrusted);
}

void CorvellaStore::setIsAutomatic(bool value)
{
    assign(isAutomatic_, std::move(value), StoreProperty::isAutomatic);
}

void CorvellaStore::setRaiseOnManualTile(bool value)
{
    assign(raiseOnManualTile_, std::move(value), StoreProperty::raiseOnManualTile);
}

void CorvellaStore::setLaunchAtLogin(bool value)
{
    assign(launchAtLogin_, std::move(value), StoreProperty::launchAtLogin);
}

void CorvellaStore::setViewMode(PopoverViewMode value)
{
    assign(viewMode_, std::move(value), StoreProperty::viewMode);
}

void CorvellaStore::setShowStudioDrawer(bool value)
{
    assign(showStudioDrawer_, std::move(value), StoreProperty::showStudioDrawer);
}

void CorvellaStore::setMenuBarStyle(MenuBarIconStyle value)
{
    assign(menuBarStyle_, std::move(value), StoreProperty::menuBarStyle);
}

void CorvellaStore::setShowMenuBarCount(bool value)
{
    assign(showMenuBarCount_, std::move(value), StoreProperty::showMenuBarCount);
}

void CorvellaStore::setShowHUDFeedback(bool value)
{
    assign(showHUDFeedback_, std::move(value), StoreProperty::showHUDFeedback);
}

void CorvellaStore::setShowSlotFlash(bool value)
{
    assign(showSlotFlash_, std::move(value), StoreProperty::showSlotFlash);
}

void CorvellaStore::setLayoutPreset(LayoutPreset value)
{
    assign(layoutPreset_, std::move(value), StoreProperty::layoutPreset);
}

// Stored without a range check. While the margin is linked this also changes
// effectiveOuterMargin(), but only gapSize is announced.
void CorvellaStore::setGapSize(double value)
{
    assign(gapSize_, std::move(value), StoreProperty::gapSize);
}

void CorvellaStore::setOuterMarginLinked(bool value)
{
    assign(outerMarginLinked_, std::move(value), StoreProperty::outerMarginLinked);
}

// Kept even while the margin is linked, when it has no effect: with a gap of 8 and an outer margin
// of 20 the effective margin is 8, and unlinking makes it 20.
void CorvellaStore::setOuterMargin(double value)
{
    assign(outerMargin_, std::move(value), StoreProperty::outerMargin);
}

void CorvellaStore::setMainRatio(double value)
{
    assign(mainRatio_, std::move(value), StoreProperty::mainRatio);
}

void CorvellaStore::setActiveDisplayHasCustomProfile(bool value)
{
    assign(activeDisplayHasCustomProfile_, std::move(value), StoreProperty::activeDisplayHasCustomProfile);
}

void CorvellaStore::setDisplayPreference(DisplayPreference value)
{
    assign(displayPreference_, std::move(value), StoreProperty::displayPreference);
}

void CorvellaStore::setDisplays(std::vector<DisplayInfo> value)
{
    assign(displays_, std::move(value), StoreProperty::displays);
}

// Not checked against displays_, and activeUsableFrame_ does not follow it; between the separate
// setter calls a listener can see the new display with the old frame.
void CorvellaStore::setActiveDisplay(std::optional<DisplayInfo> value)
{
    assign(activeDisplay_, std::move(value), StoreProperty::activeDisplay);
}

void CorvellaStore::setActiveUsableFrame(Rect value)
{
    assign(activeUsableFrame_, std::move(value), StoreProperty::activeUsableFrame);
}

void CorvellaStore::setAppScopeMode(AppScopeMode value)
{
    assign(appScopeMode_, std::move(value), StoreProperty::appScopeMode);
}

// Replaces the whole set, including the constructor's defaults. To enable one more app, pass a
// copy of the current set with that ID added.
void CorvellaStore::setEnabledBundleIDs(std::set<std::string> value)
{
    assign(enabledBundleIDs_, std::move(value), StoreProperty::enabledBundleIDs);
}

// availableTerminals() does not read this list; a custom app is offered there only if
// allTerminals_ holds it too.
void CorvellaStore::setCustomApps(std::vector<ManagedApp> value)
{
    assign(customApps_, std::move(value), StoreProperty::customApps);
}

void CorvellaStore::setInstalledBundleIDs(std::set<std::string> value)
{
    assign(installedBundleIDs_, std::move(value), StoreProperty::installedBundleIDs);
}

void CorvellaStore::setRunningBundleIDs(std::set<std::string> value)
{
    assign(runningBundleIDs_, std::move(value), StoreProperty::runningBundleIDs);
}

void CorvellaStore::setRunningUncatalogedApps(std::vector<ManagedApp> value)
{
    assign(runningUncatalogedApps_, std::move(value), StoreProperty::runningUncatalogedApps);
}

void CorvellaStore::setAllTerminals(std::vector<ManagedApp> value)
{
    assign(allTerminals_, std::move(value), StoreProperty::allTerminals);
}

void CorvellaStore::setSlots(std::vector<SlotSnapshot> value)
{
    assign(slots_, std::move(value), StoreProperty::slots);
}

// Independent of slots_: its size is neither read nor checked here.
void CorvellaStore::setVisibleWindowCount(int value)
{
    assign(visibleWindowCount_, std::move(value), StoreProperty::visibleWindowCount);
}

// An empty optional differs from one holding 0, so clearing the zoom is announced once and
// clearing it again is silent.
void CorvellaStore::setZoomedWindowID(std::optional<std::uint32_t> value)
{
    assign(zoomedWindowID_, std::move(value), StoreProperty::zoomedWindowID);
}

void CorvellaStore::setCanUndo(bool value)
{
    assign(canUndo_, std::move(value), StoreProperty::canUndo);
}

void CorvellaStore::setUndoCount(int value)
{
    assign(undoCount_, std::move(value), StoreProperty::undoCount);
}

void CorvellaStore::setStatusMessage(std::string value)
{
    assign(statusMessage_, std::move(value), StoreProperty::statusMessage);
}

void CorvellaStore::setIsTiling(bool value)
{
    assign(isTiling_, std::move(value), StoreProperty::isTiling);
}

void CorvellaStore::setActiveObserverCount(int value)
{
    assign(activeObserverCount_, std::move(value), StoreProperty::activeObserverCount);
}

void CorvellaStore::setHasCompletedOnboarding(bool value)
{
    assign(hasCompletedOnboarding_, std::move(value), StoreProperty::hasCompletedOnboarding);
}

void CorvellaStore::setAppVersionString(std::string value)
{
    assign(appVersionString_, std::move(value), StoreProperty::appVersionString);
}

void CorvellaStore::setUpdateStatus(UpdateCheckStatus value)
{
    assign(updateStatus_, std::move(value), StoreProperty::updateStatus);
}

// Replaces all bindings at once. An action absent from the map is labelled with its default
// combination, so an empty map shows the defaults.
void CorvellaStore::setShortcuts(HotKeyBindings value)
{
    assign(shortcuts_, std::move(value), StoreProperty::shortcuts);
}

void CorvellaStore::setShortcutConflicts(std::set<HotKeyAction> value)
{
    assign(shortcutConflicts_, std::move(value), StoreProperty::shortcutConflicts);
}


double CorvellaStore::effectiveOuterMargin() const { return outerMarginLinked_ ? gapSize_ : outerMargin_; }

// Filters allTerminals_ by three ID sets, then orders the result by state. For A running only, B
// enabled only, C both and D merely installed, the groups are 2, 1, 0 and 3, giving C, B, A, D.
std::vector<ManagedApp> CorvellaStore::availableTerminals() const
{
    std::vector<ManagedApp> offered;
    std::copy_if(allTerminals_.begin(), allTerminals_.end(), std::back_inserter(offered), [this](const ManagedApp& app) {
        return installedBundleIDs_.contains(app.bundleID) || enabledBundleIDs_.contains(app.bundleID)
               || runningBundleIDs_.contains(app.bundleID);
    });
    // Also covers an empty allTerminals_. The substitutes pass through the same sort, since some
    // of them may be enabled or running.
    if (offered.empty()) {
        offered = ManagedApp::terminals();
    }
    // Groups in this order: enabled and running, enabled, running, the rest.
    const auto group = [this](const ManagedApp& app) {
        const bool enabled = enabledBundleIDs_.contains(app.bundleID);
        const bool running = runningBundleIDs_.contains(app.bundleID);
        if (enabled && running) {
            return 0;
        }
        if (enabled) {
            return 1;
        }
        return running ? 2 : 3;
    };
    // The sort must be stable: apps of one group keep their relative order from the source list,
    // so the picker does not shuffle between reads.
    std::stable_sort(offered.begin(), offered.end(),
                     [&group](const ManagedApp& a, const ManagedApp& b) { return group(a) < group(b); });
    return offered;
}

std::string CorvellaStore::shortcutLabel(HotKeyAction action) const
{
    // find() rather than operator[], which would insert a missing action and cannot be called on a
    // const map.
    const auto binding = shortcuts_.find(action);
    return keyComboLabel(binding != shortcuts_.end() ? binding->second : defaultCombo(action));
}

std::string CorvellaStore::tileShortcutLabel() const { return shortcutLabel(HotKeyAction::tile); }
std::string CorvellaStore::zoomShortcutLabel() const { return shortcutLabel(HotKeyAction::zoom); }
std::string CorvellaStore::promoteShortcutLabel() const { return shortcutLabel(HotKeyAction::promote); }
std::string CorvellaStore::rotateShortcutLabel() const { return shortcutLabel(HotKeyAction::rotate); }

} // namespace corvella
