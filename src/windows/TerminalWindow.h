#pragma once

#include <string>

#include <QLoggingCategory>

#include "core/Geometry.h"
#include "platform/Accessibility.h"
#include "windows/VisibleWindow.h"

namespace corvella {

// A visible window bound to its Accessibility element, through which it is
// moved and resized. Made by TerminalWindows::accessible; the element stays on
// the thread that bound it.
struct TerminalWindow {
    // Targets within this many points of the window's frame on every measure
    // count as reached, so a pass over an unchanged arrangement writes nothing.
    static constexpr double placementTolerance = 2;

    VisibleWindow window;  // with the window list's frame
    AXElement element;
    bool isFocused = false;  // its application's main or focused window
    std::string title;       // "AXTitle", empty when it has none

    // Compares the frame found at discovery, not a fresh reading: x, y, width
    // and height each differ from the target's by at most `tolerance`.
    bool isAlreadyIn(const Rect& target, double tolerance) const;

    // Moves and resizes the window into `target`; true when the position
    // write and at least one size write succeeded. A failure is logged on
    // `logger` with the result codes.
    bool place(Accessibility& accessibility, const Rect& target, const QLoggingCategory& logger) const;
};

} // namespace corvella
