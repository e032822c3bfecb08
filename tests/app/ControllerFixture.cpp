/*
 * Sets up the simulated screen and the controller for the tests, and runs queued work on demand.
 * Nothing queued runs until a test drains it, and nothing timed falls due until the clock is
 * advanced.
 */
#include "ControllerFixture.h"

namespace corvella::testing {

ControllerTest::ControllerTest()
{
    desktop->addScreen(Screen{
        .displayNumber = 1,
        .name = "Studio Display",
        .connectorName = "DP-1",
        .frame = {0, 0, 2560, 1440},
        .visibleFrame = {0, 0, 2560, 1415},
        .uuid = std::string("37D8832A-2D66-02CA-B9F7-8F30A301B230"),
    });
}

CorvellaController& ControllerTest::makeController()
{
    controller = std::make_unique<CorvellaController>(
        platform, defaults, store, updateChecker, clock, workerExecutor, completionExecutor,
        ControllerServices{popover, settingsWindow, onboarding, overlay, statusItem, appChooser, screenScale},
        [this] { ++quitRequests; });
    return *controller;
}

CorvellaController& ControllerTest::launch()
{
    makeController().applicationDidFinishLaunching();
    return *controller;
}

void ControllerTest::markOnboarded() { defaults.set("HasCompletedOnboarding", true); }

// Completions may queue further worker jobs, so the loop ends only when a round finds both queues
// empty. Completions are drained once the worker has nothing left, and are not part of the
// returned count.
std::size_t ControllerTest::finishWork()
{
    std::size_t jobs = 0;
    while (true) {
        const std::size_t ran = workerExecutor.drain();
        jobs += ran;
        if (ran == 0 && completionExecutor.drain() == 0) {
            return jobs;
        }
    }
}

void ControllerTest::settleLaunch()
{
    // The first pass is timed, so draining the queues without advancing the clock would not run
    // it.
    clock.advance(250ms);
    finishWork();
}

std::int32_t ControllerTest::addTerminal()
{
    return desktop->addApplication(
        {.bundleIdentifier = std::string(terminalBundleID), .name = std::string("Terminal")});
}

std::uint32_t ControllerTest::addWindow(std::int32_t pid, Rect frame)
{
    return desktop->addWindow({.pid = pid, .frame = frame});
}

bool ControllerTest::frameChanged(std::uint32_t window, const Rect& before) const
{
    return desktop->window(window).frame != before;
}

} // namespace corvella::testing
