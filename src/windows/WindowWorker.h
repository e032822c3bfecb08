#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/Executor.h"
#include "windows/ManagedApp.h"
#include "windows/WindowSystemServices.h"
#include "windows/WorkerTypes.h"

namespace corvella {

class PlacementMemory;

// Runs every pass that reads or moves several windows through the
// Accessibility interface, off the main thread: each operation is one job on
// the worker executor (which runs jobs one at a time, in order), and its
// result is handed, by value, to the completion on the completion executor
// (the main thread in the application). An operation runs to its end once
// started; a caller that no longer wants the result drops it.
//
// Every operation discovers and binds the windows afresh, and Accessibility
// elements never leave its jobs. The one thing the worker keeps is where its
// tile passes left each window, so that a window still standing there is not
// moved again (PlacementMemory). The services and both executors must outlive
// every job posted; in the application the worker executor is stopped (its
// queue finished) before the completion executor and the platform go away.
// Once the worker is stopped, the jobs still in that queue do nothing.
class WindowWorker {
public:
    template <typename Result>
    using Completion = std::function<void(Result)>;

    WindowWorker(WindowSystemServices services, Executor& workerExecutor, Executor& completionExecutor);

    // Arranges the request's windows into the preset's cells, at most its
    // capacity, in slot order.
    void tile(TileRequest request, Completion<TileResult> completion);
    // The same slots as tile, with each window's current frame; moves nothing.
    void inspect(InspectRequest request, Completion<InspectResult> completion);
    // Makes the window its application's main window and raises it; none when
    // it is not among the scope's bound windows. The caller activates the pid.
    void focus(std::uint32_t windowID, AppScopeMode scope, std::vector<std::string> bundleIDs,
               Completion<std::optional<FocusResult>> completion);
    // Puts the saved windows that are still there back at their frames.
    void restore(std::map<std::uint32_t, Rect> frames, AppScopeMode scope, std::vector<std::string> bundleIDs,
                 Completion<RestoreResult> completion);
    // Places one window into `to` (top-left-origin global) and, when `raise`,
    // raises it; none when it is not found or the placement fails.
    void zoom(std::uint32_t windowID, Rect to, AppScopeMode scope, std::vector<std::string> bundleIDs, bool raise,
              Completion<std::optional<ZoomResult>> completion);

    // For shutdown: drops every operation not yet started, and any asked for
    // later, with its completion, so that nothing moves a window once the
    // program quits. The operation already running finishes and reports.
    void stop();

private:
    template <typename Result>
    void run(std::function<Result()> work, Completion<Result> completion);

    WindowSystemServices services_;
    // Shared with the tile jobs, which use it one at a time.
    std::shared_ptr<PlacementMemory> placements_;
    Executor& workerExecutor_;
    Executor& completionExecutor_;
    // Read by each job as it starts, on the worker's thread.
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace corvella
