#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace corvella {

// One attached screen. Frames are in bottom-left-origin global coordinates
// with y upwards: the primary screen's frame has its origin at (0, 0).
struct Screen {
    // The display number; missing when the system reports none (such a screen
    // is skipped by the screen list of the window-system code).
    std::optional<std::uint32_t> displayNumber;
    // The monitor's own name ("DELL U2720Q") where it tells one, else the
    // name of its connection.
    std::string name;
    // The name of the screen's connection ("DP-1"), by which the toolkit's
    // screen list knows it too; empty where there is none.
    std::string connectorName;
    Rect frame;
    // The frame without panels, docks and other reserved areas.
    Rect visibleFrame;
    // Upper-case hyphenated hexadecimal ("1E6D5F2A-..."); missing, never empty,
    // when the screen has none.
    std::optional<std::string> uuid;
    // A laptop's own panel.
    bool builtIn = false;

    friend bool operator==(const Screen&, const Screen&) = default;
};

class Screens {
public:
    virtual ~Screens() = default;

    // M. The screens in the system's order, the primary first; empty when none
    // is attached. Their changes are announced as the workspace event
    // screenParametersChanged (Workspace.h).
    virtual std::vector<Screen> currentScreens() = 0;
};

} // namespace corvella
