/*
 * Builds a throwaway desktop out of real programs and tears it down again. Programs find each
 * other through environment variables of the test process, which children inherit when they start,
 * so each variable has to be set before the programs that read it. Starting a program does not
 * mean it is ready: each start step polls for a visible effect, such as a selection owner, a
 * socket or a listed window, and throws when it stays away. The server comes first and goes last,
 * since the probe and the other X clients depend on it.
 */
#include "X11Session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace corvella::x11::testing {

namespace {

// Bounds the wait for the server's display number and, separately, each line read from the test
// client or from dbus-send.
constexpr std::chrono::seconds startTimeout{10};

// Collects the digits up to the newline, which may arrive in pieces: "9" and then "9\n" give "99".
// The newline marks the number as complete. Polling in steps of 100 ms lets the loop look at its
// deadline even when nothing arrives.
std::string readDisplayNumber(int descriptor)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{descriptor, POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0) {
            continue;
        }
        char chunk[16];
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        // End of file means that no process holds the write end any more, so no number can follow;
        // leaving here reports the failure without waiting out the deadline.
        if (count <= 0) {
            break;
        }
        number.append(chunk, static_cast<std::size_t>(count));
        if (number.find('\n') != std::string::npos) {
            number.erase(number.find('\n'));
            return number;
        }
    }
    throw std::runtime_error("Xvfb did not report its display");
}

// The final 1 replaces a value that is already set, so the developer's own HOME or DISPLAY does
// not get through to the programs.
void setVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

} // namespace

// The condition is tested before the clock, so it runs at least once even with a zero time-out,
// and a condition that comes true during the last sleep still counts.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TestClient::TestClient() : process_({CORVELLA_X11_TEST_CLIENT}, {.pipeStandardInput = true, .pipeStandardOutput = true})
{
}

// Commands and answers pair up one to one, so each answer has to be read before the next command
// is sent.
std::string TestClient::send(const std::string& command)
{
    process_.writeLine(command);
    const auto answer = process_.readLine(startTimeout);
    if (!answer) {
        throw std::runtime_error("the test client did not answer " + command);
    }
    return *answer;
}

xcb_window_t TestClient::open(const std::string& command, X11Probe& probe)
{
    const std::string answer = send(command);
    // For "mapped main 0x400001" the last space is at index 11, and the rest parses in base 16,
    // prefix included, to 0x400001. An "error ..." answer fails the prefix test below.
    const std::size_t idAt = answer.rfind(' ');
    if (answer.rfind("mapped ", 0) != 0 || idAt == std::string::npos) {
        throw std::runtime_error("the test client answered " + answer);
    }
    const auto window = static_cast<xcb_window_t>(std::stoul(answer.substr(idAt + 1), nullptr, 16));
    // The client answers once the server has mapped the window, which can be before the window
    // manager has added it to its list.
    if (!waitUntil([&] {
            const auto clients = probe.clientList();
            return std::find(clients.begin(), clients.end(), window) != clients.end();
        })) {
        throw std::runtime_error("the window manager did not manage " + command);
    }
    return window;
}

X11Session::X11Session(Options options)
{
    ::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path home = folder_.path() / "home";
    const std::filesystem::path runtime = folder_.path() / "runtime";
    configFolder_ = folder_.path() / "config";
    for (const auto& path : {home, runtime, configFolder_}) {
        std::filesystem::create_directories(path);
    }
    // The XDG rules want the runtime folder to be accessible to its owner alone, and programs may
    // refuse one that is not.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setVariable("HOME", home.string());
    setVariable("XDG_CONFIG_HOME", configFolder_.string());
    setVariable("XDG_DATA_HOME", (home / ".local/share").string());
    setVariable("XDG_RUNTIME_DIR", runtime.string());
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // If this or a later step throws, the destructor does not run, but the members already set are
    // destroyed in reverse order of declaration, which still puts the server after its clients.
    startServer();
    if (options.windowManager) {
        startWindowManager();
    }
    if (options.trayHost) {
        startTrayHost();
    }
    if (options.statusNotifierTray) {
        startStatusNotifierTray(*options.statusNotifierTray);
    }
}

X11Session::~X11Session()
{
    // X clients go before the server and bus users before the bus. The temporary folder, which
    // holds the bus socket, is a member and so outlives them all.
    testClient_.reset();
    xterms_.clear();
    trayHost_.reset();
    statusNotifierWatcher_.reset();
    sessionBus_.reset();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    windowManager_.reset();
    probe_.reset();
    server_.reset();
}

void X11Session::startServer()
{
    int displayPipe[2];
    if (::pipe2(displayPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // With -displayfd the server picks a free display itself and writes its number to the pipe.
    // The pipe is close-on-exec, so the write end has to be named as the descriptor to keep.
    // -noreset keeps the server's state when its last client disconnects.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"},
        ChildProcess::Options{.keepDescriptor = displayPipe[1]});
    ::close(displayPipe[1]);
    try {
        display_ = ":" + readDisplayNumber(displayPipe[0]);
    } catch (...) {
        ::close(displayPipe[0]);
        throw;
    }
    ::close(displayPipe[0]);
    // Has to precede the probe, which is given no display name, and every program started later.
    setVariable("DISPLAY", display_);
    probe_ = std::make_unique<X11Probe>();
}

void X11Session::startWindowManager()
{
    windowManager_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"}, ChildProcess::Options{});
    if (!waitUntil([&] { return probe_->windowManagerRuns(); })) {
        throw std::runtime_error("openbox did not start");
    }
    // openbox names itself before it is ready, and a window mapped in between
    // is never managed: wait until a window of ours is.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Each attempt maps a new window, because one that came too early stays unmanaged however
        // long it is watched. 40 attempts of 250 ms make about 10 seconds.
        const xcb_window_t sentinel = probe_->openWindow(0, 0, 10, 10);
        const bool managed = waitUntil(
            [&] {
                const auto clients = probe_->clientList();
                return std::find(clients.begin(), clients.end(), sentinel) != clients.end();
            },
            std::chrono::milliseconds(250));
        probe_->closeWindow(sentinel);
        if (managed) {
            return;
        }
    }
    throw std::runtime_error("openbox does not manage windows");
}

void X11Session::stopWindowManager() { windowManager_.reset(); }

void X11Session::startTrayHost()
{
    // Sized to its icons at the right end of the top edge, as a dock that
    // reserves its strip of the screen.
    trayHost_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                 "24", "--SetDockType", "true", "--SetPartialStrut", "true", "--transparent", "false"},
        ChildProcess::Options{});
    if (!waitUntil([&] { return probe_->selectionOwned("_NET_SYSTEM_TRAY_S0"); })) {
        throw std::runtime_error("trayer did not start");
    }
}
// The order is fixed: the bus socket, then its address in the environment, then the watcher, then
// the tray that registers with it.
void X11Session::startStatusNotifierTray(const StatusNotifierTray& tray)
{
    const std::filesystem::path socket = folder_.path() / "session-bus";
    sessionBus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=unix:path=" + socket.string()},
        ChildProcess::Options{});
    if (!waitUntil([&] { return std::filesystem::exists(socket); })) {
        throw std::runtime_error("the session bus did not start");
    }
    setVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket.string());
    statusNotifierWatcher_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"status-notifier-watcher"}, ChildProcess::Options{});
    // Either value will do here, as "boolean false" already proves that the watcher answers. The
    // wait after the tray's start insists on "boolean true".
    if (!waitUntil([&] { return watcherProperty("IsStatusNotifierHostRegistered").find("boolean") != std::string::npos; })) {
        throw std::runtime_error("status-notifier-watcher did not start");
    }
    trayHost_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"gtk-sni-tray-standalone", "--" + tray.edge, "--center", "--length", "1 % 4",
                                 "--size", "24", "--color", tray.color},
        ChildProcess::Options{});
    // Qt chooses the tray protocol once, when a program makes its tray
    // icon: the host must be known by then.
    if (!waitUntil([&] {
            return watcherProperty("IsStatusNotifierHostRegistered").find("boolean true") != std::string::npos;
        })) {
        throw std::runtime_error("gtk-sni-tray-standalone did not register as the tray's host");
    }
}

Rect X11Session::statusNotifierBar()
{
    for (const xcb_window_t window : probe_->viewableWindows()) {
        // A window without the property yields an empty optional, which equals no pid. Parents are
        // listed first, so the match is the outermost window that carries the tray's pid.
        if (probe_->cardinal(window, "_NET_WM_PID") == static_cast<std::uint32_t>(trayHost_->pid())) {
            return probe_->frame(window);
        }
    }
    throw std::runtime_error("the StatusNotifierItem tray shows no bar");
}

std::string X11Session::watcherProperty(const std::string& property)
{
    return askSessionBus({"--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                          "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
                          "string:" + property});
}

std::string X11Session::askSessionBus(const std::vector<std::string>& message)
{
    std::vector<std::string> command{"dbus-send", "--session", "--print-reply"};
    command.insert(command.end(), message.begin(), message.end());
    ChildProcess sender(command, {.pipeStandardOutput = true});
    std::string reply;
    // An empty line is still a value and does not end the loop; only a missing line does. The exit
    // status is not consulted, so callers judge by the text.
    while (const auto line = sender.readLine(startTimeout)) {
        reply += *line + '\n';
    }
    return reply;
}

// Needs a running window manager. Until it is resumed, whatever waits for a window to be managed,
// such as openXterm, runs into its time-out.
void X11Session::pauseWindowManager() { windowManager_->sendSignal(SIGSTOP); }

void X11Session::resumeWindowManager() { windowManager_->sendSignal(SIGCONT); }

OpenedWindow X11Session::openXterm(const std::string& title, const std::string& geometry)
{
    // Stored before the wait, so that the session still owns the process if the window never
    // shows.
    xterms_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"xterm", "-title", title, "-geometry", geometry, "-e", "sleep", "600"},
        ChildProcess::Options{}));
    OpenedWindow opened;
    opened.pid = xterms_.back()->pid();
    const bool managed = waitUntil([&] {
        for (const xcb_window_t window : probe_->clientList()) {
            // The pid tells this xterm from others, whatever their titles. The frame extents only
            // have to be present, zeros included, so that the probe can work out the outer frame
            // at once.
            if (probe_->cardinal(window, "_NET_WM_PID") == static_cast<std::uint32_t>(opened.pid) &&
                probe_->cardinal(window, "_NET_FRAME_EXTENTS")) {
                opened.window = window;
                return true;
            }
        }
        return false;
    });
    if (!managed) {
        throw std::runtime_error("xterm " + title + " did not show");
    }
    return opened;
}

// Erasing the entry destroys its process object; a pid that matches none changes nothing.
void X11Session::closeXterm(pid_t pid)
{
    std::erase_if(xterms_, [&](const std::unique_ptr<ChildProcess>& xterm) { return xterm->pid() == pid; });
}

// Started on first use, when DISPLAY is already set. Later calls share the one process, so windows
// opened earlier can still be addressed by name.
TestClient& X11Session::testClient()
{
    if (!testClient_) {
        testClient_ = std::make_unique<TestClient>();
    }
    return *testClient_;
}

bool X11Session::run(const std::vector<std::string>& arguments)
{
    return runProgram(arguments) == 0;
}

} // namespace corvella::x11::testing
