/*
 * Lists the windows on the current desktop in the window manager's front-to-back order, each with
 * a numeric layer and a frame in global coordinates. onScreenWindows reads monitors and desktop
 * through one DesktopLook under one deadline, filters the stacking list, and has windowLayer turn
 * each window's kind into a layer. It uses the calling thread's own connection.
 */
#include "platform/x11/X11WindowServer.h"

#include "platform/x11/DesktopLook.h"
#include "platform/x11/WindowPlacement.h"

namespace corvella::x11 {

namespace {

constexpr std::int32_t normalLayer = 0;
constexpr std::int32_t floatingLayer = 3;
constexpr std::int32_t dockLayer = 20;
constexpr std::int32_t overlayLayer = 25;
constexpr std::int32_t menuLayer = 101;

// 0 for normal windows and dialogs, the levels of floating panels, docks,
// menus and overlays for the others.
std::int32_t windowLayer(const WindowFacts& facts)
{
    switch (facts.kind) {
    case WindowKind::normal:
    case WindowKind::dialog:
        // Only these two kinds heed keptAbove: a dialog kept above gets 3 instead of 0, while a
        // dock stays at 20 either way.
        return facts.keptAbove ? floatingLayer : normalLayer;
    case WindowKind::utility:
    case WindowKind::toolbar:
        return floatingLayer;
    case WindowKind::dock:
        return dockLayer;
    case WindowKind::menu:
        return menuLayer;
    case WindowKind::splash:
    case WindowKind::notification:
    case WindowKind::desktop:
    case WindowKind::other:
        return overlayLayer;
    }
    // Reached only by a value that matches no enumerator; the switch has no default, so compilers
    // can warn when a new kind is left out.
    return overlayLayer;
}

} // namespace

// No value means the desktop could not be read; an empty list means it was read and no window
// qualified.
std::optional<std::vector<WindowListEntry>> X11WindowServer::onScreenWindows()
{
    XcbConnection* connection = context_->connections->forThisThread();
    if (connection == nullptr || !connection->alive()) {
        return std::nullopt;
    }
    const Deadline deadline = deadlineAfter(defaultCallBound);
    DesktopLook own;
    DesktopLook& look = lookForCall(*context_, own);
    const std::vector<Monitor>& monitors = look.monitors(*connection, deadline);
    const DesktopRead& desktop = look.desktop(*connection, deadline);
    if (!desktop.state) {
        return std::nullopt;
    }
    const GlobalSpace space(monitors);
    std::vector<WindowListEntry> entries;
    for (const WindowFacts& facts : desktop.state->frontToBack) {
        // Skipping leaves the order of the remaining windows intact, so the first entry is the
        // frontmost one listed.
        if (facts.hidden || facts.kind == WindowKind::desktop || !facts.onDesktop(desktop.state->currentDesktop)) {
            continue;
        }
        WindowListEntry entry;
        entry.ownerPid = facts.pid;
        entry.layer = windowLayer(facts);
        entry.alpha = facts.opacity;
        entry.windowNumber = facts.window;
        // The frame takes the shared expectedGeometry into account besides the facts just read,
        // and is converted from root coordinates last.
        entry.bounds = space.windowFrameFromRoot(believedFrame(context_->expectedGeometry, facts));
        entries.push_back(entry);
    }
    return entries;
}

} // namespace corvella::x11
