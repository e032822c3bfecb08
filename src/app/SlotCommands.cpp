// The slot commands of CorvellaController. Promote, rotate and swap change
// the remembered slot order and let a forced manual pass carry their toast;
// zoom, zoom restore, undo and focus act on windows through the worker and
// publish what came of it.
//
// Zoom, zoom restore and undo share the tile slot with the passes: starting
// one makes a running pass stale, and a later pass or command makes them
// stale in turn. They still publish their outcome when stale, except that a
// stale zoom leaves no zoom record behind.

#include <algorithm>
#include <utility>

#include "app/CorvellaController.h"
#include "app/TilingFeedback.h"
#include "core/Grid.h"
#include "windows/TerminalWindows.h"

namespace corvella {

// Zoom and zoom restore --------------------------------------------------------

void CorvellaController::toggleZoom(std::optional<std::uint32_t> windowID, bool showFeedback)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    const auto target = activeDisplay();
    if (!target) {
        lastMessage_ = TilingFeedback::displayDisconnectedMessage;
        syncStoreMetadata();
        updateStatusIcon();
        return;
    }
    const DisplayLayoutConfig config =
        settings_.displayProfiles.resolvedConfig(target->display.stableKey(), settings_.globalLayoutConfig());
    if (zoomedWindow_ && (!windowID || *windowID == zoomedWindow_->id)) {
        restoreZoomedWindow(*target, config, showFeedback);
        return;
    }
    if (!windowID) {
        const auto visible =
            TerminalWindows::visible(windowServices_, settings_.appScopeMode(), sortedEnabledBundleIDs());
        windowID = TerminalWindows::frontmostWindowID(windowServices_, visible);
    }
    if (!windowID) {
        lastMessage_ = TilingFeedback::noVisibleWindowsMessage;
        syncStoreMetadata();
        return;
    }
    // An earlier record stays until this zoom succeeds; its window is not
    // moved back.
    zoomWindow(*windowID, *target, config, showFeedback);
}

void CorvellaController::zoomWindow(std::uint32_t windowID, const ActiveDisplay& target,
                                    const DisplayLayoutConfig& config, bool showFeedback)
{
    const DisplayLayoutConfig laidOut = target.inPixels(config);
    const Rect frame = Grid::zoomedFrame(target.usableFrame, laidOut.gap, laidOut.effectiveOuterMargin());
    const TaskSlot::Generation generation = tileSlot_.start();
    worker_.zoom(windowID, frame, settings_.appScopeMode(), sortedEnabledBundleIDs(), true,
                 lifetime_.wrap([this, generation, showFeedback](const std::optional<ZoomResult>& result) {
                     finishZoom(generation, result, showFeedback);
                 }));
}

void CorvellaController::finishZoom(TaskSlot::Generation generation, const std::optional<ZoomResult>& result,
                                    bool showFeedback)
{
    overtakenPreTileFrames_.clear();
    // A later command took the slot, and the window a record names may be
    // back in the grid by now: a record left here would keep automatic
    // retiling suspended for a window that is no longer zoomed.
    const bool stale = !tileSlot_.isCurrent(generation);
    const bool recordDropped = stale && zoomedWindow_.has_value();
    if (stale) {
        zoomedWindow_.reset();
    }
    if (!result) {
        lastMessage_ = TilingFeedback::couldNotZoomMessage;
        syncStoreMetadata();
        if (recordDropped) {
            updateStatusIcon();
        }
        return;
    }
    if (!stale) {
        zoomedWindow_ = ZoomedWindow{result->windowID, result->savedFrame};
    }
    lastMessage_ = TilingFeedback::zoomedMessage;
    syncStoreMetadata();
    updateStatusIcon();
    showCommandHUD(showFeedback, TilingFeedback::zoomedHUD(store_.zoomShortcutLabel()));
}

void CorvellaController::restoreZoomedWindow(const ActiveDisplay& target, const DisplayLayoutConfig& config,
                                             bool showFeedback)
{
    // The window counts as not zoomed from here on, whatever the restore
    // achieves.
    const ZoomedWindow record = *zoomedWindow_;
    zoomedWindow_.reset();
    syncStoreMetadata();
    updateStatusIcon();
    const SpatialHUDMessage toast = TilingFeedback::restoredGridHUD(config.preset, target.display.name);
    std::map<std::uint32_t, Rect> frames{{record.id, record.savedFrame}};
    tileSlot_.start();
    worker_.restore(std::move(frames), settings_.appScopeMode(), sortedEnabledBundleIDs(),
                    lifetime_.wrap([this, toast, showFeedback](const RestoreResult& result) {
                        finishZoomRestore(result, toast, showFeedback);
                    }));
}

void CorvellaController::finishZoomRestore(const RestoreResult& result, const SpatialHUDMessage& toast,
                                           bool showFeedback)
{
    overtakenPreTileFrames_.clear();
    if (result.restoredCount >= 1) {
        lastMessage_ = TilingFeedback::restoredZoomMessage;
    } else if (settings_.automaticTiling()) {
        // The window is gone or refused its frame: retile the display instead.
        forcedQuietPass();
    }
    showCommandHUD(showFeedback, toast);
    syncStoreMetadata();
    refreshSlotsForPopover();
}

// Slot order -------------------------------------------------------------------

std::vector<std::uint32_t> CorvellaController::slotOrderToStartFrom(const std::vector<VisibleWindow>& visible) const
{
    if (!lastArrangedIDs_.empty()) {
        return lastArrangedIDs_;
    }
    std::vector<std::uint32_t> ids;
    ids.reserve(visible.size());
    for (const auto& window : visible) {
        ids.push_back(window.id);
    }
    return ids;
}

void CorvellaController::promoteWindow(std::optional<std::uint32_t> windowID, bool showFeedback)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    const auto visible = TerminalWindows::visible(windowServices_, settings_.appScopeMode(), sortedEnabledBundleIDs());
    if (!windowID) {
        windowID = TerminalWindows::frontmostWindowID(windowServices_, visible);
    }
    if (!windowID) {
        lastMessage_ = TilingFeedback::noVisibleWindowsMessage;
        syncStoreMetadata();
        return;
    }
    slotMemory_.promote(*windowID, slotOrderToStartFrom(visible));
    // The pass places the zoomed window; it is not moved back first.
    zoomedWindow_.reset();
    arrange({
        .force = true,
        .isManual = true,
        .hudOverride = showFeedback ? std::optional(TilingFeedback::promotedHUD()) : std::nullopt,
        .flashSlots = showFeedback,
    });
}

void CorvellaController::rotateSlots(bool clockwise, bool showFeedback)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    const auto visible = TerminalWindows::visible(windowServices_, settings_.appScopeMode(), sortedEnabledBundleIDs());
    const auto ids = slotOrderToStartFrom(visible);
    if (ids.size() < 2) {
        return;
    }
    slotMemory_.rotate(ids, clockwise);
    zoomedWindow_.reset();
    arrange({
        .force = true,
        .isManual = true,
        .hudOverride = showFeedback ? std::optional(TilingFeedback::rotatedHUD(clockwise, ids.size())) : std::nullopt,
        .flashSlots = showFeedback,
    });
}

void CorvellaController::triggerSwapSlots(std::uint32_t dragged, std::uint32_t target)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    std::vector<std::uint32_t> among = lastArrangedIDs_;
    if (among.empty()) {
        for (const auto& slot : store_.slots()) {
            among.push_back(slot.id);
        }
    }
    slotMemory_.swap(dragged, target, among);
    zoomedWindow_.reset();
    // Asked for also when nothing was exchanged; the store's switches decide.
    arrange({.force = true, .isManual = true, .hudOverride = TilingFeedback::swappedHUD(), .flashSlots = true});
}

// Focus and undo ---------------------------------------------------------------

void CorvellaController::triggerFocusWindow(std::uint32_t windowID)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    // Not kept in a slot: nothing cancels a focus and nothing waits for it.
    worker_.focus(windowID, settings_.appScopeMode(), sortedEnabledBundleIDs(),
                  lifetime_.wrap([this](const std::optional<FocusResult>& result) { finishFocus(result); }));
}

void CorvellaController::finishFocus(const std::optional<FocusResult>& result)
{
    if (!result || !result->focused) {
        return;
    }
    activateRaisedApplications({result->pid});
    refreshSlotsForPopover();
}

void CorvellaController::undoLastTile(bool showFeedback)
{
    // Without trust undo changes nothing, and asks for nothing either.
    if (!isTrusted() || undoFrames_.empty()) {
        return;
    }
    auto frames = std::exchange(undoFrames_, {});
    zoomedWindow_.reset();
    stateMachine_.reset();
    syncStoreMetadata();
    tileSlot_.start();
    worker_.restore(std::move(frames), settings_.appScopeMode(), sortedEnabledBundleIDs(),
                    lifetime_.wrap([this, showFeedback](const RestoreResult& result) {
                        finishUndo(result, showFeedback);
                    }));
}

void CorvellaController::finishUndo(const RestoreResult& result, bool showFeedback)
{
    overtakenPreTileFrames_.clear();
    const std::string message = TilingFeedback::undoMessage(result.restoredCount);
    lastMessage_ = message;
    showCommandHUD(showFeedback, TilingFeedback::undoHUD(message));
    syncStoreMetadata();
    updateStatusIcon();
    refreshSlotsForPopover();
}

void CorvellaController::showCommandHUD(bool showFeedback, const SpatialHUDMessage& message)
{
    if (showFeedback) {
        showHUD(message);
    }
}

} // namespace corvella
