/*
 * Turns window operations into jobs on one executor and hands their results to another. Each
 * operation wraps a pass function and its arguments in a closure; run() posts it, checks the stop
 * flag, executes it inside an Accessibility batch and posts the completion. Tile and inspect share
 * arrange(), which binds, sorts and assigns cells, while focus, restore and zoom discover the
 * windows again and look them up by id. The placement memory is used by the tile jobs alone and
 * without a lock here, so the worker executor must run one job at a time.
 */
#include "windows/WindowWorker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/Grid.h"
#include "core/WindowOrdering.h"
#include "windows/AccessibilityReads.h"
#include "windows/Logging.h"
#include "windows/PlacementMemory.h"
#include "windows/TerminalWindow.h"
#include "windows/TerminalWindows.h"

namespace corvella {

namespace {

// A repacked origin closer than this to its cell's is not worth a write.
constexpr double repackThreshold = 0.5;

// The bound windows of a pass, the ones that get a slot, and their cells.
struct Arrangement {
    std::vector<TerminalWindow> bound;
    // Indices rather than pointers, so they stay right when the whole struct is copied or moved.
    std::vector<std::size_t> arranged;  // indices into `bound`, slot 1 first
    std::vector<Rect> cells;

    const TerminalWindow& arrangedWindow(std::size_t slotIndex) const { return bound[arranged[slotIndex]]; }
};

// Binds the request's windows, puts them in slot order and keeps as many as
// the preset holds. Shared by tile and inspect.
Arrangement arrange(const WindowSystemServices& services, const ArrangementRequest& request)
{
    Arrangement arrangement;
    arrangement.bound = TerminalWindows::accessible(services, request.visible);

    // Window-list IDs are unique; should one repeat, the first bound window keeps it.
    std::unordered_map<std::uint32_t, std::size_t> byID;
    std::vector<WindowDescriptor> descriptors;
    for (std::size_t index = 0; index < arrangement.bound.size(); ++index) {
        const TerminalWindow& window = arrangement.bound[index];
        // A repeated id gets no second descriptor, so sorting sees each id once and byID leads
        // back to one window.
        if (byID.try_emplace(window.window.id, index).second) {
            descriptors.push_back(WindowDescriptor{window.window.id, window.window.frame, window.isFocused});
        }
    }
    const auto sorted = WindowOrdering::sort(descriptors, request.targetDisplayFrame, request.previousOrder);
    // With seven bound windows and a capacity of four, kept is 4: the last three in sorted order
    // get no slot but remain in bound, where tilePass still counts them as matched.
    const std::size_t kept = std::min(sorted.size(), static_cast<std::size_t>(capacity(request.preset)));
    for (std::size_t index = 0; index < kept; ++index) {
        arrangement.arranged.push_back(byID.at(sorted[index].id));
    }
    arrangement.cells = Grid::cells(request.targetUsableFrame, static_cast<int>(kept), request.gap,
                                    request.outerMargin, request.preset, request.mainRatio);
    return arrangement;
}

SlotSnapshot snapshot(const TerminalWindow& window, std::size_t index, const Rect& cell, const Rect& actualFrame)
{
    return SlotSnapshot{window.window.id,       static_cast<int>(index + 1), window.window.pid,
                        window.window.bundleID, window.window.appName,       window.title,
                        cell,                   actualFrame,                 window.isFocused};
}

// The pointer leads into the given vector and is valid only while that vector lives unchanged;
// null when no bound window has the id.
const TerminalWindow* findBound(const std::vector<TerminalWindow>& bound, std::uint32_t windowID)
{
    const auto found = std::find_if(bound.begin(), bound.end(),
                                    [&](const TerminalWindow& window) { return window.window.id == windowID; });
    return found != bound.end() ? &*found : nullptr;
}

std::vector<TerminalWindow> bindAfresh(const WindowSystemServices& services, AppScopeMode scope,
                                       const std::vector<std::string>& bundleIDs)
{
    return TerminalWindows::accessible(services, TerminalWindows::visible(services, scope, bundleIDs));
}

// Moves the window to its repacked origin when that differs from where it
// stands; gives the origin the window ends at.
Point repackedOrigin(Accessibility& accessibility, const TerminalWindow& window, Point standing, Point origin)
{
    // Both axes must be within the threshold to skip the write: with equal y and a standing x of
    // 100, an origin at 100.4 leaves the window alone and reports 100, while 100.6 moves it.
    if (std::fabs(origin.x - standing.x) <= repackThreshold && std::fabs(origin.y - standing.y) <= repackThreshold) {
        return standing;
    }
    if (accessibility.setAttributeValue(window.element, "AXPosition", origin) == AXError::success) {
        return origin;
    }
    // After a refused move the window is taken to be where it stood, so the slot's frame and the
    // placement memory get that point rather than the wanted one.
    return standing;
}

// How the placement step left one arranged window.
struct Placed {
    bool inCell = false;       // placed into its cell, or left where the last pass put it
    bool leftInPlace = false;  // not moved: it stands where the last pass put it
    Size size;                 // the size it has now
};

Placed placeInCell(const WindowSystemServices& services, const PlacementMemory& memory,
                   const TerminalWindow& window, const Rect& cell)
{
    Accessibility& accessibility = services.accessibility;
    Placed placed;
    placed.leftInPlace = memory.leftInPlace(window, cell);
    placed.inCell = placed.leftInPlace || window.place(accessibility, cell, workerLog());
    // Read back after placing, since an application may settle on another size than the one asked
    // for; repacking works with this size. If the read fails, the cell's size stands in.
    placed.size = readAttribute<Size>(accessibility, window.element, "AXSize").value_or(cell.size());
    return placed;
}

TileResult tilePass(const WindowSystemServices& services, PlacementMemory& memory, const TileRequest& tileRequest)
{
    Accessibility& accessibility = services.accessibility;
    const ArrangementRequest& request = tileRequest.arrangement;
    const Arrangement arrangement = arrange(services, request);
    const std::size_t placedCount = std::min(arrangement.arranged.size(), arrangement.cells.size());
    const auto& cells = arrangement.cells;

    TileResult result;
    result.visibleCount = static_cast<int>(request.visible.size());
    result.matchedCount = static_cast<int>(arrangement.bound.size());
    std::vector<Placed> placements;
    std::vector<Size> actualSizes;
    std::unordered_set<std::int32_t> raisedPids;
    for (std::size_t index = 0; index < placedCount; ++index) {
        const TerminalWindow& window = arrangement.arrangedWindow(index);
        // This is the frame from discovery, which place() does not update, so it tells where the
        // window stood before this pass.
        result.preTileFrames.try_emplace(window.window.id, window.window.frame);
        placements.push_back(placeInCell(services, memory, window, cells[index]));
        result.movedCount += placements.back().inCell ? 1 : 0;
        actualSizes.push_back(placements.back().size);
        // Raising does not depend on the placement's success. Windows of processes 10, 20 and 10
        // are all raised, but the processes to activate are 10 and 20, in order of first slot.
        if (tileRequest.raiseWindows) {
            accessibility.performAction(window.element, "AXRaise");
            if (raisedPids.insert(window.window.pid).second) {
                result.pidsToActivate.push_back(window.window.pid);
            }
        }
    }

    // Repacking takes the sizes of all placed windows together, so it cannot start until the first
    // loop has finished.
    const auto origins =
        Grid::repackOrigins(cells, actualSizes, request.targetUsableFrame, request.gap, request.preset);
    for (std::size_t index = 0; index < placedCount && index < origins.size(); ++index) {
        const TerminalWindow& window = arrangement.arrangedWindow(index);
        const Rect& cell = cells[index];
        const Placed& placed = placements[index];
        // A placed window stands at its cell's origin; one left in place where discovery found it.
        const Point standing = placed.leftInPlace ? window.window.frame.origin() : cell.origin();
        const Point origin = repackedOrigin(accessibility, window, standing, origins[index]);
        const Rect frame{origin.x, origin.y, placed.size.width, placed.size.height};
        result.slots.push_back(snapshot(window, index, cell, frame));
        // The cell is remembered together with the frame after repacking, whose origin may differ
        // from the cell's. A window that failed to be placed is forgotten, so that a frame from an
        // earlier pass is not taken for its present one.
        if (placed.inCell) {
            memory.remember(window.window.id, cell, frame);
        } else {
            memory.forget(window.window.id);
        }
    }
    memory.keepOnly(request.visible);
    for (std::size_t index = 0; index < arrangement.arranged.size(); ++index) {
        result.arrangedIDs.push_back(arrangement.arrangedWindow(index).window.id);
    }
    return result;
}

InspectResult inspectPass(const WindowSystemServices& services, const InspectRequest& request)
{
    const Arrangement arrangement = arrange(services, request);
    InspectResult result;
    result.visibleCount = static_cast<int>(request.visible.size());
    for (std::size_t index = 0; index < arrangement.arranged.size() && index < arrangement.cells.size(); ++index) {
        const TerminalWindow& window = arrangement.arrangedWindow(index);
        // The cell is the planned place and the discovery frame the actual one; no repacking is
        // worked out here, and the placement memory is neither read nor changed.
        result.slots.push_back(snapshot(window, index, arrangement.cells[index], window.window.frame));
    }
    return result;
}

RestoreResult restorePass(const WindowSystemServices& services, const std::map<std::uint32_t, Rect>& frames,
                          AppScopeMode scope, const std::vector<std::string>& bundleIDs)
{
    const auto bound = bindAfresh(services, scope, bundleIDs);
    RestoreResult result;
    // Of three saved frames with one window gone and one refusing the placement, matchedCount
    // becomes 2 and restoredCount 1. The frames are gone through in ascending window id.
    for (const auto& [windowID, frame] : frames) {
        const TerminalWindow* window = findBound(bound, windowID);
        if (window == nullptr) {
            continue;
        }
        ++result.matchedCount;
        if (window->place(services.accessibility, frame, workerLog())) {
            ++result.restoredCount;
        }
    }
    return result;
}

std::optional<FocusResult> focusPass(const WindowSystemServices& services, std::uint32_t windowID,
                                     AppScopeMode scope, const std::vector<std::string>& bundleIDs)
{
    const auto bound = bindAfresh(services, scope, bundleIDs);
    const TerminalWindow* window = findBound(bound, windowID);
    if (window == nullptr) {
        return std::nullopt;
    }
    // Neither call's outcome is looked at: a returned result means that the window was found and
    // bound.
    services.accessibility.setAttributeValue(window->element, "AXMain", true);
    services.accessibility.performAction(window->element, "AXRaise");
    return FocusResult{windowID, window->window.pid, true};
}

std::optional<ZoomResult> zoomPass(const WindowSystemServices& services, std::uint32_t windowID, const Rect& to,
                                   AppScopeMode scope, const std::vector<std::string>& bundleIDs, bool raise)
{
    const auto bound = bindAfresh(services, scope, bundleIDs);
    const TerminalWindow* window = findBound(bound, windowID);
    // The null test must come first, as place() is called through the pointer. A failed placement
    // also skips the raise.
    if (window == nullptr || !window->place(services.accessibility, to, workerLog())) {
        return std::nullopt;
    }
    if (raise) {
        services.accessibility.performAction(window->element, "AXRaise");
    }
    // The frame returned is the one from discovery, before the zoom, so it tells the caller where
    // the window came from.
    return ZoomResult{windowID, window->window.frame};
}

// A job's element calls form one batch: the backend may read the windows once
// and send the job's moves, resizes and raises together when the job ends.
template <typename Result>
Result inOneBatch(Accessibility& accessibility, const std::function<Result()>& work)
{
    const AXBatchScope batch = accessibility.beginBatch();
    return work();
}

} // namespace

WindowWorker::WindowWorker(WindowSystemServices services, Executor& workerExecutor, Executor& completionExecutor)
    : services_(services),
      placements_(std::make_shared<PlacementMemory>()),
      workerExecutor_(workerExecutor),
      completionExecutor_(completionExecutor)
{
}

template <typename Result>
void WindowWorker::run(std::function<Result()> work, Completion<Result> completion)
{
    // The job holds the stop flag by shared pointer and does not capture the worker itself, so it
    // can still run after the worker object is gone; the executor and the Accessibility service
    // are held by reference and must still exist.
    workerExecutor_.post([work = std::move(work), completion = std::move(completion),
                          &accessibility = services_.accessibility, &completionExecutor = completionExecutor_,
                          stopped = stopped_]() mutable {
        if (stopped->load()) {
            return;
        }
        // The result capture is initialised before post() is called, so the batch scope has ended
        // by the time the completion is queued.
        completionExecutor.post([completion = std::move(completion),
                                 result = inOneBatch(accessibility, work)]() mutable {
            completion(std::move(result));
        });
    });
}

// Jobs share this flag, so the change reaches those already queued; it is atomic because one
// thread may write it while the worker's thread reads it.
void WindowWorker::stop() { stopped_->store(true); }

void WindowWorker::tile(TileRequest request, Completion<TileResult> completion)
{
    // Copying the shared pointer keeps the memory alive for tile jobs that are still queued when
    // the worker is destroyed.
    run<TileResult>([services = services_, placements = placements_, request = std::move(request)] {
        return tilePass(services, *placements, request);
    }, std::move(completion));
}

void WindowWorker::inspect(InspectRequest request, Completion<InspectResult> completion)
{
    run<InspectResult>(
        [services = services_, request = std::move(request)] { return inspectPass(services, request); },
        std::move(completion));
}

void WindowWorker::focus(std::uint32_t windowID, AppScopeMode scope, std::vector<std::string> bundleIDs,
                         Completion<std::optional<FocusResult>> completion)
{
    run<std::optional<FocusResult>>(
        [services = services_, windowID, scope, bundleIDs = std::move(bundleIDs)] {
            return focusPass(services, windowID, scope, bundleIDs);
        },
        std::move(completion));
}

void WindowWorker::restore(std::map<std::uint32_t, Rect> frames, AppScopeMode scope,
                           std::vector<std::string> bundleIDs, Completion<RestoreResult> completion)
{
    // The map and the ids are moved into the job, which may run after this call has returned and
    // so cannot refer to its parameters.
    run<RestoreResult>(
        [services = services_, frames = std::move(frames), scope, bundleIDs = std::move(bundleIDs)] {
            return restorePass(services, frames, scope, bundleIDs);
        },
        std::move(completion));
}

void WindowWorker::zoom(std::uint32_t windowID, Rect to, AppScopeMode scope, std::vector<std::string> bundleIDs,
                        bool raise, Completion<std::optional<ZoomResult>> completion)
{
    // An empty optional reaches the completion when the zoom fails, whereas a stopped worker makes
    // no call at all; a caller waiting for an answer must allow for both.
    run<std::optional<ZoomResult>>(
        [services = services_, windowID, to, scope, bundleIDs = std::move(bundleIDs), raise] {
            return zoomPass(services, windowID, to, scope, bundleIDs, raise);
        },
        std::move(completion));
}

} // namespace corvella
