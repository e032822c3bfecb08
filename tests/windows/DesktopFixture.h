#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedDesktop.h"
#include "platform/sim/SimulatedPlatform.h"
#include "windows/VisibleWindow.h"
#include "windows/WindowSystemServices.h"

namespace corvella::testing {

// Names a parameterised case after the `name` field of its table row.
struct CaseName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};

// A simulated desktop with one screen of 2560 x 1440 points, a virtual clock
// that the unresponsive applications' time-outs advance, and the services that
// discovery, binding and the worker take.
class DesktopTest : public ::testing::Test {
protected:
    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    WindowSystemServices services{*platform.accessibility, *platform.windowServer, *platform.workspace};

    std::int32_t addApp(std::string bundleID, std::optional<std::string> name = std::string("Some App"))
    {
        return desktop->addApplication({.bundleIdentifier = std::move(bundleID), .name = std::move(name)});
    }

    std::uint32_t addWindow(std::int32_t pid, Rect frame, std::string title = {})
    {
        return desktop->addWindow({.pid = pid, .frame = frame, .title = std::move(title)});
    }

    // The window as discovery would list it, with the list's frame.
    VisibleWindow visibleWindow(std::uint32_t number) const
    {
        const SimWindowSpec spec = desktop->window(number);
        const SimApplicationSpec owner = desktop->application(spec.pid);
        const Rect& delta = spec.listDelta;
        const Rect listFrame{spec.frame.x + delta.x, spec.frame.y + delta.y, spec.frame.width + delta.width,
                             spec.frame.height + delta.height};
        return VisibleWindow{number, spec.pid, owner.bundleIdentifier.value_or(""), owner.name.value_or(""),
                             listFrame};
    }
};

} // namespace corvella::testing
