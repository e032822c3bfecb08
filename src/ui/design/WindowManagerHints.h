#pragma once

class QWidget;

namespace corvella {

// What our windows tell the X window manager beyond what Qt's window flags
// say, written on the application's own X connection. Each does nothing off
// X11 (offscreen tests, the preview).
//
// Main thread only.
namespace WindowManagerHints {

// Marks a top-level window, before it is shown, as a popup of the desktop
// rather than one of its windows: a drop-down menu for the window managers
// that know managed menus, a utility window for the others; left out of the
// taskbar, the pager and window cycling; on every desktop; and offering the
// user no move, resize, maximise or minimise, only a close (which the window
// turns into its own dismissal).
void markAsPopup(QWidget& window);

// Sends what Qt has queued on its connection. Qt sends on its own only when
// it next waits for the server or handles an event, so the map request of a
// window just shown, or an opacity step of a fade driven by a timer, would
// otherwise wait for the next event that happens to come in.
void sendQueuedRequests();

} // namespace WindowManagerHints

} // namespace corvella
