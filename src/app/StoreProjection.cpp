// The store projection of CorvellaController: everything the views show is
// recomputed from the settings, the controller's records and the system on
// every call, and the store's comparing setters keep unchanged values quiet.

#include <QCollator>
#include <QString>

#include <algorithm>
#include <set>
#include <utility>

#include "app/CorvellaController.h"
#include "core/DevicePixels.h"
#include "windows/DisplayBridge.h"
#include "windows/ManagedApp.h"
#include "windows/TerminalWindows.h"
#include "windows/TextComparison.h"

namespace corvella {

namespace {

// The running regular applications that are neither in the catalogue nor
// custom apps, one entry per bundle identifier (the first instance names it),
// sorted by name in the user's language without regard to case; names that
// compare equal keep their running order.
std::vector<ManagedApp> uncatalogedApps(const std::vector<RunningApplication>& running,
                                        const std::set<std::string>& knownBundleIDs)
{
    std::vector<ManagedApp> apps;
    // Identifiers already taken into the result. insert reports false for one that is there, so a
    // second instance of the same application is passed over.
    std::set<std::string> listed;
    for (const auto& application : running) {
        const auto& bundleID = application.bundleIdentifier;
        // The order of the tests matters: the identifier is dereferenced only once it is known to
        // exist, and insert, which changes the set, runs last and only for an application about to
        // be added.
        if (!bundleID || knownBundleIDs.contains(*bundleID) || !listed.insert(*bundleID).second) {
            continue;
        }
        // An application that reports no name is listed, and later sorted, under its bundle
        // identifier.
        apps.push_back(ManagedApp{application.name.value_or(*bundleID), *bundleID, AppCategory::custom, true});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The comparison has to be a strict "less than": with <= two equal names would each come
    // before the other, which breaks the sort's contract. "Notes" and "notes" compare equal here,
    // and the stable sort leaves them as they were running.
    std::stable_sort(apps.begin(), apps.end(), [&collator](const ManagedApp& a, const ManagedApp& b) {
        return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
    });
    return apps;
}

// The position, counted from zero, of the first slot marked focused, or nothing when no slot is.
// With the focus in the third of four slots the result is 2; later focused slots are not looked
// at.
std::optional<int> firstFocusedSlotIndex(const std::vector<SlotSnapshot>& slots)
{
    const auto focused =
        std::find_if(slots.begin(), slots.end(), [](const SlotSnapshot& slot) { return slot.isFocused; });
    if (focused == slots.end()) {
        return std::nullopt;
    }
    return static_cast<int>(focused - slots.begin());
}

} // namespace

// Shared lookups ---------------------------------------------------------------

std::optional<CorvellaController::ActiveDisplay>
CorvellaController::activeDisplay(const std::vector<DisplayInfo>& screens) const
{
    // front() below needs at least one screen.
    if (screens.empty()) {
        return std::nullopt;
    }
    auto target = DisplaySelection::resolve(settings_.displayPreference(), screens, text::containsIgnoringCase);
    if (!target) {
        return std::nullopt;
    }
    // Both rectangles are converted against the first screen in the list, whichever display was
    // selected, so the order of `screens` matters and all frames end up in one shared coordinate
    // space.
    const Rect primaryFrame = screens.front().frame;
    const Rect frame = DisplaySelection::topLeftRect(target->frame, primaryFrame);
    const Rect usableFrame = DisplaySelection::topLeftRect(target->visibleFrame, primaryFrame);
    // Read before the return statement moves the display out of `target`; afterwards connectorName
    // could be empty.
    const double ratio = services_.screenScale.devicePixelRatio(target->connectorName);
    return ActiveDisplay{std::move(*target), frame, usableFrame, ratio};
}

// Converts a configuration for this display's pixel ratio. Geometry sent to the worker goes
// through here, while syncSettingsAndLayout publishes the configuration unconverted, so convert
// once, just before laying out.
DisplayLayoutConfig CorvellaController::ActiveDisplay::inPixels(const DisplayLayoutConfig& config) const
{
    return DevicePixels::layoutConfig(config, devicePixelRatio);
}

// Reads the screens afresh. A caller that also needs the list itself should read it once and use
// the other overload, as syncStoreMetadata does, so that the list and the chosen display agree.
std::optional<CorvellaController::ActiveDisplay> CorvellaController::activeDisplay() const
{
    return activeDisplay(DisplayBridge::currentDisplays(*platform_.screens));
}

std::vector<std::string> CorvellaController::sortedEnabledBundleIDs() const
{
    // Held in a local so that begin and end come from one and the same set, even if the getter
    // returns a new one on each call.
    const auto enabled = settings_.enabledBundleIDs();
    return {enabled.begin(), enabled.end()};  // a std::set is already in ascending order
}

ArrangementRequest CorvellaController::arrangementRequest(std::vector<VisibleWindow> visible,
                                                          const ActiveDisplay& target,
                                                          const DisplayLayoutConfig& laidOut) const
{
    // `laidOut` must already have been through inPixels: gap and margin are copied as they are,
    // next to frames taken from the display. The remembered slot order goes along as
    // previousOrder, which is how a promote, rotate or swap reaches the next request.
    return ArrangementRequest{
        .visible = std::move(visible),
        .targetDisplayFrame = target.frame,
        .targetUsableFrame = target.usableFrame,
        .preset = laidOut.preset,
        .gap = laidOut.gap,
        .outerMargin = laidOut.effectiveOuterMargin(),
        .mainRatio = laidOut.mainRatio,
        .previousOrder = slotMemory_.order(),
    };
}

bool CorvellaController::isTrusted() const { return platform_.accessibility->isTrusted(); }

// Bind the returned scope to a named local. As an unnamed temporary it would be destroyed at the
// end of the statement, before the reads it is meant to cover.
AXBatchScope CorvellaController::lookAtDesktopOnce() const { return platform_.accessibility->beginBatch(); }

// Store projection -------------------------------------------------------------

void CorvellaController::syncStoreMetadata()
{
    // Lives until the end of the function and so spans all three steps below. Callers set
    // lastMessage_ and their records before calling, because syncRecords publishes what it finds
    // at that moment.
    const AXBatchScope look = lookAtDesktopOnce();
    const auto screens = DisplayBridge::currentDisplays(*platform_.screens);
    const auto active = activeDisplay(screens);
    syncSettingsAndLayout(screens, active);
    syncApplications();
    syncRecords();
}

void CorvellaController::syncSettingsAndLayout(const std::vector<DisplayInfo>& screens,
                                               const std::optional<ActiveDisplay>& active)
{
    // Owns the text that keyView points into, so it has to stay in scope as long as the view is
    // used. Without an active display both are empty, and the profile lookups below are asked with
    // no key.
    const auto key = active ? std::optional<std::string>(active->display.stableKey()) : std::nullopt;
    const auto keyView = key ? std::optional<std::string_view>(*key) : std::nullopt;
    const DisplayLayoutConfig config =
        settings_.displayProfiles.resolvedConfig(keyView, settings_.globalLayoutConfig());
    store_.setIsTrusted(isTrusted());
    store_.setIsAutomatic(settings_.automaticTiling());
    store_.setRaiseOnManualTile(settings_.raiseOnManualTile());
    store_.setLaunchAtLogin(platform_.loginItems->status() == LoginItemStatus::enabled);
    store_.setViewMode(settings_.popoverViewMode());
    store_.setMenuBarStyle(settings_.menuBarIconStyle());
    store_.setShowMenuBarCount(settings_.showMenuBarCount());
    store_.setShowHUDFeedback(settings_.showHUDFeedback());
    store_.setShowSlotFlash(settings_.showSlotFlash());
    store_.setLayoutPreset(config.preset);
    store_.setGapSize(config.gap);
    // Linked means that the configuration has no outer margin of its own. The store still gets a
    // number on the next line, from effectiveOuterMargin.
    store_.setOuterMarginLinked(!config.outerMargin.has_value());
    store_.setOuterMargin(config.effectiveOuterMargin());
    store_.setMainRatio(config.mainRatio);
    store_.setActiveDisplayHasCustomProfile(settings_.displayProfiles.hasCustomProfile(keyView));
    store_.setDisplayPreference(settings_.displayPreference());
    store_.setDisplays(screens);
    store_.setActiveDisplay(active ? std::optional<DisplayInfo>(active->display) : std::nullopt);
    // With no display the store keeps its previous usable frame; the empty active display set just
    // above is what tells the two states apart.
    if (active) {
        store_.setActiveUsableFrame(active->usableFrame);
    }
}

void CorvellaController::syncApplications()
{
    // Catalogue and custom identifiers together, so that uncatalogedApps leaves out both kinds.
    std::set<std::string> known;
    std::vector<ManagedApp> allApps = ManagedApp::catalog();
    allApps.insert(allApps.end(), settings_.customTerminalApps.begin(), settings_.customTerminalApps.end());
    for (const auto& app : allApps) {
        known.insert(app.bundleID);
    }
    // One reading serves both the set of running identifiers and the uncatalogued list, so the two
    // can't disagree about what is running.
    const auto running = TerminalWindows::runningRegularApps(windowServices_);
    std::set<std::string> runningBundleIDs;
    for (const auto& application : running) {
        if (application.bundleIdentifier) {
            runningBundleIDs.insert(*application.bundleIdentifier);
        }
    }
    store_.setAppScopeMode(settings_.appScopeMode());
    store_.setInstalledBundleIDs(settings_.installedTerminalBundleIDs());
    store_.setRunningBundleIDs(std::move(runningBundleIDs));
    store_.setRunningUncatalogedApps(uncatalogedApps(running, known));
    store_.setEnabledBundleIDs(settings_.enabledBundleIDs());
    store_.setCustomApps(settings_.customTerminalApps);
    // The list is given away here, so anything that reads allApps must come before this line.
    store_.setAllTerminals(std::move(allApps));
}

void CorvellaController::syncRecords()
{
    store_.setZoomedWindowID(zoomedWindow_ ? std::optional<std::uint32_t>(zoomedWindow_->id) : std::nullopt);
    store_.setCanUndo(!undoFrames_.empty());
    // Counts the frames that a single undo hands back, not the number of undo steps: after a pass
    // that recorded four windows it is 4, and one undo uses them all up.
    store_.setUndoCount(static_cast<int>(undoFrames_.size()));
    store_.setActiveObserverCount(static_cast<int>(observerManager_.activeObserverCount()));
    store_.setHasCompletedOnboarding(settings_.hasCompletedOnboarding());
    store_.setAppVersionString(UpdateChecker::runningVersion());
    store_.setUpdateStatus(updateChecker_.status());
    store_.setShortcuts(settings_.hotKeyBindings);
    store_.setShortcutConflicts(hotKeyManager_.failedActions());
    // Without a message the store's text stays as it is. lastMessage_ is not cleared, so later
    // calls publish the same text until a command replaces it.
    if (lastMessage_) {
        store_.setStatusMessage(*lastMessage_);
    }
}

// Slot refresh and status icon ---------------------------------------------------

void CorvellaController::refreshSlotsForPopover()
{
    const AXBatchScope look = lookAtDesktopOnce();
    // Without trust the display is not even looked up; a missing display and missing trust then
    // take the same path.
    const auto active = isTrusted() ? activeDisplay() : std::nullopt;
    if (!active) {
        store_.setSlots({});
        store_.setVisibleWindowCount(0);
        updateStatusIcon();
        return;
    }
    const DisplayLayoutConfig config = active->inPixels(
        settings_.displayProfiles.resolvedConfig(active->display.stableKey(), settings_.globalLayoutConfig()));
    InspectRequest request = arrangementRequest(
        TerminalWindows::visible(windowServices_, settings_.appScopeMode(), sortedEnabledBundleIDs()), *active, config);
    // Taken before the work is handed over, so the reply carries its own number. If two refreshes
    // get 5 and 6, the reply to 5 finds 6 current and changes nothing. The slot is separate from
    // tileSlot_, so a refresh never makes a running zoom or undo stale.
    const TaskSlot::Generation generation = inspectSlot_.start();
    worker_.inspect(std::move(request), lifetime_.wrap([this, generation](const InspectResult& result) {
        if (!inspectSlot_.isCurrent(generation)) {
            return;
        }
        // The store has to be filled before updateStatusIcon, which counts the slots from there.
        store_.setSlots(result.slots);
        store_.setVisibleWindowCount(result.visibleCount);
        updateStatusIcon();
    }));
}

void CorvellaController::updateStatusIcon()
{
    // Style, preset, slots and display come from the store, so a change to them shows in the icon
    // only after it was published. Zoom, automatic mode and trust are read directly.
    const auto& slots = store_.slots();
    services_.statusItem.setImage(StatusImageContent{
        .style = store_.menuBarStyle(),
        .showCount = store_.showMenuBarCount(),
        .preset = store_.layoutPreset(),
        .occupiedCount = static_cast<int>(slots.size()),
        .capacity = capacity(store_.layoutPreset()),
        .focusedSlotIndex = firstFocusedSlotIndex(slots),
        .isZoomed = zoomedWindow_.has_value(),
        .isAutomatic = settings_.automaticTiling(),
        .isTrusted = isTrusted(),
        .displayConnected = store_.activeDisplay().has_value(),
    });
}

} // namespace corvella
