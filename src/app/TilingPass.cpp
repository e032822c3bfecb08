// The tiling pass of CorvellaController: resolve the target and the layout,
// let the state machine decide, run the worker's tile in the tile slot and
// publish its result.

#include <algorithm>
#include <utility>

#include "app/ControllerLog.h"
#include "app/CorvellaController.h"
#include "app/TilingFeedback.h"
#include "windows/DisplayBridge.h"
#include "windows/TerminalWindows.h"

namespace corvella {

namespace {

constexpr std::uint64_t retryDelayMilliseconds = 350;

// What the state machine compares between passes.
LayoutObservation observe(const std::string& displayKey, const Rect& usableFrame, AppScopeMode scope,
                          const std::vector<std::string>& sortedBundleIDs, const DisplayLayoutConfig& config,
                          const std::vector<VisibleWindow>& visible)
{
    std::string selection;
    if (scope == AppScopeMode::allVisible) {
        selection = "__ALL_REGULAR_APPS__";
    } else {
        for (const auto& bundleID : sortedBundleIDs) {
            selection += (selection.empty() ? "" : ",") + bundleID;
        }
    }
    std::vector<std::uint32_t> windowIDs;
    for (const auto& window : visible) {
        windowIDs.push_back(window.id);
    }
    std::sort(windowIDs.begin(), windowIDs.end());
    return LayoutObservation(displayKey, usableFrame, std::move(selection), config.preset, config.gap,
                             config.effectiveOuterMargin(), config.mainRatio, std::move(windowIDs));
}

bool allPlaced(const TileResult& result)
{
    return result.movedCount >= static_cast<int>(result.arrangedIDs.size());
}

bool allMatched(const TileResult& result) { return result.matchedCount >= result.visibleCount; }

} // namespace

void CorvellaController::tileNow(bool showFeedback)
{
    if (!isTrusted()) {
        requestAccess();
        return;
    }
    // The zoomed window is not put back; the pass gives it a slot again.
    zoomedWindow_.reset();
    arrange({.force = true, .isManual = true, .showDefaultHUD = showFeedback, .flashSlots = showFeedback});
}

void CorvellaController::forcedQuietPass() { arrange({.force = true}); }

void CorvellaController::arrange(const PassOptions& options)
{
    const auto active = activeDisplay();
    if (!active) {
        lastMessage_ = "Selected display is disconnected";
        stateMachine_.reset();
        syncStoreMetadata();
        updateStatusIcon();
        return;
    }
    const AppScopeMode scope = settings_.appScopeMode();
    const auto bundleIDs = sortedEnabledBundleIDs();
    auto visible = TerminalWindows::visible(windowServices_, scope, bundleIDs);
    const std::string displayKey = active->display.stableKey();
    const DisplayLayoutConfig config =
        settings_.displayProfiles.resolvedConfig(displayKey, settings_.globalLayoutConfig());
    // The feedback speaks of the configuration in points; windows are laid
    // out, and the pass compared with the last one, in pixels, so a change of
    // the display's scale alone is a change of layout.
    const DisplayLayoutConfig laidOut = active->inPixels(config);
    LayoutObservation observation = observe(displayKey, active->usableFrame, scope, bundleIDs, laidOut, visible);
    if (stateMachine_.evaluate(observation, options.force, options.debounce) != ArrangementDecision::arrange) {
        return;
    }
    TileRequest request{
        .arrangement = arrangementRequest(std::move(visible), *active, laidOut),
        .raiseWindows = options.isManual && settings_.raiseOnManualTile(),
    };
    store_.setIsTiling(true);
    TilePass pass{tileSlot_.start(), std::move(observation), options, config, active->display};
    tilingFlagOwner_ = pass.generation;
    worker_.tile(std::move(request), lifetime_.wrap([this, pass = std::move(pass)](const TileResult& result) {
        finishTilePass(pass, result);
    }));
}

void CorvellaController::finishTilePass(const TilePass& pass, const TileResult& result)
{
    // A replaced pass still returns the flag it set, but only if no later
    // pass has set it since.
    if (tilingFlagOwner_ == pass.generation) {
        tilingFlagOwner_.reset();
        store_.setIsTiling(false);
    }
    if (!tileSlot_.isCurrent(pass.generation)) {
        if (pass.options.isManual) {
            // Keeps the frames of an earlier overtaken pass, which are older.
            overtakenPreTileFrames_.insert(result.preTileFrames.begin(), result.preTileFrames.end());
        }
        return;
    }
    stateMachine_.recordResult(pass.observation, allMatched(result), allPlaced(result));
    store_.setSlots(result.slots);
    store_.setVisibleWindowCount(result.visibleCount);
    if (result.arrangedIDs.empty()) {
        publishNothingArranged(pass, result);
    } else {
        publishArrangement(pass, result);
    }
    retryIfPartial(pass, result);
    overtakenPreTileFrames_.clear();
    syncStoreMetadata();
    updateStatusIcon();
}

void CorvellaController::publishArrangement(const TilePass& pass, const TileResult& result)
{
    slotMemory_.record(result.arrangedIDs);
    lastArrangedIDs_ = result.arrangedIDs;
    // A pass that gives the zoomed window a cell ends its zoom, as the tile
    // command does: a record left behind would keep automatic retiling
    // suspended and put the window back into a cell of the old layout.
    if (zoomedWindow_ && std::find(result.arrangedIDs.begin(), result.arrangedIDs.end(), zoomedWindow_->id) !=
                             result.arrangedIDs.end()) {
        zoomedWindow_.reset();
    }
    if (pass.options.isManual) {
        // Undo goes back to before the first of overlapping manual passes.
        undoFrames_ = overtakenPreTileFrames_;
        undoFrames_.insert(result.preTileFrames.begin(), result.preTileFrames.end());
        if (settings_.raiseOnManualTile()) {
            activateRaisedApplications(result.pidsToActivate);
        }
    }
    lastMessage_ = TilingFeedback::arrangedMessage(result, pass.config.preset);
    if (pass.options.hudOverride) {
        showHUD(*pass.options.hudOverride);
    } else if (pass.options.showDefaultHUD) {
        showHUD(TilingFeedback::arrangedHUD(result.arrangedIDs.size(), pass.config.preset, pass.config.gap,
                                            pass.target.name));
    }
    if (pass.options.flashSlots) {
        emitSlotFlash(result.slots);
    }
}

void CorvellaController::publishNothingArranged(const TilePass& pass, const TileResult& result)
{
    lastArrangedIDs_.clear();
    lastMessage_ = TilingFeedback::nothingArrangedMessage(result);
    if (pass.options.showDefaultHUD) {
        showHUD(TilingFeedback::nothingArrangedHUD());
    }
}

void CorvellaController::activateRaisedApplications(const std::vector<std::int32_t>& pids)
{
    const auto running = platform_.workspace->runningApplications();
    for (const std::int32_t pid : pids) {
        const auto isThatProcess = [pid](const RunningApplication& application) { return application.pid == pid; };
        if (std::any_of(running.begin(), running.end(), isThatProcess)) {
            platform_.workspace->activate(pid);
        }
    }
}

void CorvellaController::retryIfPartial(const TilePass& pass, const TileResult& result)
{
    const bool partial = !allPlaced(result) || !allMatched(result);
    // The state machine commits a partial result after its last retry, which
    // ends the retries here.
    if (partial && stateMachine_.lastCommitted() != pass.observation) {
        qCDebug(controllerLog, "Scheduling retry %ld after partial tile",
                static_cast<long>(stateMachine_.retryCount()));
        scheduleArrangement(retryDelayMilliseconds, false);
    }
}

void CorvellaController::emitSlotFlash(const std::vector<SlotSnapshot>& slots)
{
    if (!store_.showSlotFlash() || slots.empty()) {
        return;
    }
    const auto screens = DisplayBridge::currentDisplays(*platform_.screens);
    if (!screens.empty()) {
        services_.overlay.flashSlotBadges(slots, screens.front().frame);
    }
}

} // namespace corvella
