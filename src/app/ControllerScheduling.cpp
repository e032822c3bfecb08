// Event intake and retile scheduling of CorvellaController: system events and
// the fallback timer become tiling passes, debounced so that a burst of
// notifications gives one pass.

#include <chrono>

#include "app/ControllerLog.h"
#include "app/CorvellaController.h"
#include "windows/TerminalWindows.h"

namespace corvella {

namespace {

constexpr std::uint64_t eventDelayMilliseconds = 120;
constexpr auto fallbackInterval = std::chrono::milliseconds(2500);

} // namespace

void CorvellaController::handleSystemEvent(const std::string& reason)
{
    qCDebug(controllerLog, "System event: %s", reason.c_str());
    observerManager_.syncAXObservers();
    syncStoreMetadata();
    updateStatusIcon();
    if (!isTrusted()) {
        return;
    }
    if (settings_.automaticTiling()) {
        // While a window is zoomed no pass is scheduled, since a pass would put that window back
        // into a slot.
        if (!zoomedWindow_) {
            scheduleArrangement(eventDelayMilliseconds, false);
        }
    } else if (services_.popover.isOpen()) {
        refreshSlotsForPopover();
    }
}

void CorvellaController::scheduleArrangement(std::uint64_t delayMilliseconds, bool debounce)
{
    // Each call replaces the pending pass and starts the wait anew: events at 0, 50 and 100 ms
    // give one pass, about 120 ms after the last.
    debounceTimer_.cancel();
    const auto delay = std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(delayMilliseconds));
    debounceTimer_ = scheduler_.after(delay, lifetime_.wrap([this, debounce] { arrange({.debounce = debounce}); }));
}

void CorvellaController::updateFallbackTimer()
{
    // The old timer goes first, so repeated calls leave at most one running. Call this after the
    // automatic tiling setting changes.
    if (fallbackTimer_) {
        fallbackTimer_->cancel();
        fallbackTimer_.reset();
    }
    if (!settings_.automaticTiling()) {
        return;
    }
    fallbackTimer_ = scheduler_.every(fallbackInterval, lifetime_.wrap([this] { fallbackTick(); }));
}

void CorvellaController::fallbackTick()
{
    // The setting is read again, as it may have been switched off while this timer was still
    // running.
    if (!settings_.automaticTiling()) {
        return;
    }
    // Without access nothing is tiled, but the store and icon are still refreshed, so a change of
    // permission shows up within a tick.
    if (!isTrusted()) {
        syncStoreMetadata();
        updateStatusIcon();
        return;
    }
    observerManager_.syncAXObservers();
    if (zoomedWindow_) {
        return;
    }
    if (!TerminalWindows::runningPIDs(windowServices_, settings_.appScopeMode(), sortedEnabledBundleIDs()).empty()) {
        arrange({.debounce = true});
        return;
    }
    // No app in scope runs any more, so leftover slots are cleared. The test keeps idle ticks from
    // changing the store again.
    if (!store_.slots().empty()) {
        store_.setSlots({});
        store_.setVisibleWindowCount(0);
        updateStatusIcon();
    }
}

} // namespace corvella
