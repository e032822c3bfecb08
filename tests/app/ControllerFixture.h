#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ManualExecutor.h"
#include "RecordingServices.h"
#include "app/CorvellaController.h"
#include "app/UpdateChecker.h"
#include "app/UserDefaults.h"
#include "platform/Platform.h"
#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedDesktop.h"
#include "platform/sim/SimulatedPlatform.h"
#include "state/CorvellaStore.h"

namespace corvella::testing {

using namespace std::chrono_literals;

// Names a parameterised case after the `name` field of its table row.
struct CaseName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};

// The controller on a simulated desktop with one 2560 x 1440 screen named
// "Studio Display" on the connector "DP-1" (25 pixels of it reserved at the
// top) at a device-pixel ratio of 1 unless a test sets another, in-memory
// settings, a virtual clock, manual executors for the worker and its
// completions, and recording services.
class ControllerTest : public ::testing::Test {
protected:
    static constexpr const char* terminalBundleID = "com.apple.Terminal";

    ControllerTest();

    // Builds the controller; settings stored before this are what it finds.
    CorvellaController& makeController();
    // Builds the controller and launches it.
    CorvellaController& launch();
    // Stores "HasCompletedOnboarding" so that launch is not a first run.
    void markOnboarded();

    // Runs worker jobs and their completions until none is left; returns how
    // many worker jobs (passes and inspections) ran.
    std::size_t finishWork();
    // Runs the launch's first pass (250 ms) and what it started.
    void settleLaunch();

    // A running Terminal (a managed app by default), and windows of it.
    std::int32_t addTerminal();
    std::uint32_t addWindow(std::int32_t pid, Rect frame = {100, 100, 800, 600});
    // Whether the window's frame is no longer `before`.
    bool frameChanged(std::uint32_t window, const Rect& before) const;

    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    UserDefaults defaults;
    CorvellaStore store;
    UpdateChecker updateChecker;
    ManualExecutor workerExecutor;
    ManualExecutor completionExecutor;
    RecordingPopover popover;
    RecordingSettingsWindow settingsWindow;
    RecordingOnboarding onboarding;
    RecordingOverlay overlay;
    RecordingStatusItem statusItem;
    ScriptedAppChooser appChooser;
    ScriptedScreenScale screenScale;
    int quitRequests = 0;
    std::unique_ptr<CorvellaController> controller;
};

} // namespace corvella::testing
