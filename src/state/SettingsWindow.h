#pragma once

#include <optional>

#include "state/SettingsTab.h"

namespace corvella {

// The one settings window, built on first show and kept after closing.
//
// Main thread only.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;

    // A given tab that differs from the selected one becomes selected; none
    // keeps the selected tab (layouts at first). Then shows the window,
    // building it on first use, and brings it to the front.
    virtual void show(std::optional<SettingsTab> tab) = 0;
};

} // namespace corvella
