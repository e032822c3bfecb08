#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "ChildProcess.h"
#include "TemporaryFolder.h"
#include "X11Probe.h"

// A private X session for the tests that run real X programs: Xvfb on a free
// display, openbox, on request a tray host (trayer along the top edge, or a
// StatusNotifierItem tray on a session bus of the session's own), and the
// windows the tests open. HOME and the XDG folders point into a temporary
// folder and the session bus is cleared (or is the session's own), so that
// nothing reaches the developer's own desktop. Everything started is
// stopped with the session.

namespace corvella::x11::testing {

// Polls until the condition holds; false when it still fails at the time-out.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

struct OpenedWindow {
    pid_t pid = 0;
    xcb_window_t window = XCB_WINDOW_NONE;
};

// The small X client of ours (X11TestClient.cpp).
class TestClient {
public:
    TestClient();

    pid_t pid() const { return process_.pid(); }
    // Sends a command that opens a window; the window once the window manager
    // manages it.
    xcb_window_t open(const std::string& command, X11Probe& probe);
    // Sends any other command; its one-line answer.
    std::string send(const std::string& command);

private:
    ChildProcess process_;
};

// A tray host that speaks StatusNotifierItem over the session bus
// (gtk-sni-tray-standalone): a bar 24 pixels thick and a quarter of the
// screen long at the middle of one edge, reserving the edge's strip, in one
// colour, its icons from its start.
struct StatusNotifierTray {
    std::string edge = "top"; // "top", "bottom", "left" or "right"
    std::string color = "#000000";
};

class X11Session {
public:
    struct Options {
        bool windowManager = true;
        bool trayHost = false;
        std::optional<StatusNotifierTray> statusNotifierTray;
    };

    explicit X11Session(Options options);
    X11Session() : X11Session(Options{}) {}
    ~X11Session();

    const std::string& display() const { return display_; }
    const std::filesystem::path& configFolder() const { return configFolder_; }
    X11Probe& probe() { return *probe_; }

    void startWindowManager();
    void stopWindowManager();
    // trayer along the top edge, once it owns the system tray selection.
    void startTrayHost();
    // A session bus of this session's own (dbus-daemon), named in
    // DBUS_SESSION_BUS_ADDRESS for the programs started afterwards, a
    // StatusNotifierItem watcher on it (status-notifier-watcher) and the
    // tray, once it is registered as the watcher's host.
    void startStatusNotifierTray(const StatusNotifierTray& tray);
    // The tray's bar, in root coordinates.
    Rect statusNotifierBar();
    // Sends a message on the session's own bus with dbus-send: `message` is
    // what follows dbus-send's options (destination, path, method,
    // arguments). The reply as dbus-send prints it; empty when none came.
    std::string askSessionBus(const std::vector<std::string>& message);
    // Stops the window manager's process where it stands (SIGSTOP), as a
    // window manager that hangs, and lets it go on (SIGCONT).
    void pauseWindowManager();
    void resumeWindowManager();
    // An xterm titled `title`, once the window manager manages its window.
    OpenedWindow openXterm(const std::string& title, const std::string& geometry = "80x24+100+100");
    void closeXterm(pid_t pid);
    TestClient& testClient();
    // Runs xdotool, xrandr and the like on this display; true on exit status 0.
    bool run(const std::vector<std::string>& arguments);

private:
    void startServer();
    // What the watcher answers when asked for one of its properties.
    std::string watcherProperty(const std::string& property);

    TemporaryFolder folder_;
    std::filesystem::path configFolder_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<X11Probe> probe_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> trayHost_;
    std::unique_ptr<ChildProcess> sessionBus_;
    std::unique_ptr<ChildProcess> statusNotifierWatcher_;
    std::vector<std::unique_ptr<ChildProcess>> xterms_;
    std::unique_ptr<TestClient> testClient_;
};

} // namespace corvella::x11::testing
