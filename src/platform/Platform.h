#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Accessibility.h"
#include "platform/Beeper.h"
#include "platform/EventSource.h"
#include "platform/HotKeys.h"
#include "platform/LoginItems.h"
#include "platform/MotionPreference.h"
#include "platform/OutsidePressMonitor.h"
#include "platform/Screens.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

namespace corvella {

// One backend's implementations of every interface, built together by the
// backend (they may share one connection) and kept together for the life of
// the program. A built Platform has every member set.
struct Platform {
    std::unique_ptr<Accessibility> accessibility;
    std::unique_ptr<WindowServer> windowServer;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<Screens> screens;
    std::unique_ptr<HotKeys> hotKeys;
    std::unique_ptr<LoginItems> loginItems;
    std::unique_ptr<EventSource> eventSource;
    std::unique_ptr<Beeper> beeper;
    std::unique_ptr<MotionPreference> motionPreference;
    std::unique_ptr<OutsidePressMonitor> outsidePressMonitor;
};

// What starting a backend gave: the platform, and one line for each problem,
// saying what is wrong and what to do. Without a platform the problems say
// why it could not start; beside one, what keeps it from working yet.
struct PlatformStart {
    std::optional<Platform> platform;
    std::vector<std::string> problems;
};

} // namespace corvella
