/*
 * Drives the program's tray icon with xdotool and times what each click brings up. The constructor
 * waits for the icon to come to rest and keeps its frame, which later clicks aim at, so the tray
 * has to keep its layout afterwards. Each opening clears the times in the FrameWatch, clicks,
 * finds the window by process id, matches it to a recorded mapping and closes it with Escape. The
 * first panel opening gives only the mapping time and places the sample points; later ones also
 * compare pixels at those points to time the frames.
 */
#include "TrayOpening.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

namespace corvella::bench {

namespace {

using x11::testing::Owned;
using x11::testing::X11Probe;
using Clock = FrameWatch::Clock;

// Limits each wait on its own, not the opening as a whole: finding the window and then finding its
// mapping can take up to three seconds each.
constexpr auto openTimeout = std::chrono::seconds(3);
// The screen is final once it has not changed for this long.
constexpr auto screenQuiet = std::chrono::milliseconds(400);
// Between two readings of the screen, so that the server has time for the
// program too.
constexpr auto samplePause = std::chrono::microseconds(500);
// The pause between two readings of the icon's frame, and so the time it has to stay in place to
// count as settled.
constexpr auto iconSettle = std::chrono::milliseconds(250);
// A grid of points over the panel, this many on each side.
constexpr int samplesPerSide = 4;

// Climbs to the ancestor directly below the root, since a window manager's frame, not the
// program's window inside it, is what appears at the top level. A window that is already a child
// of the root is returned as it is; a missing parent also ends the climb.
xcb_window_t topLevelOf(X11Probe& probe, xcb_window_t window)
{
    for (;;) {
        const xcb_window_t parent = probe.parent(window);
        if (parent == probe.root() || parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = parent;
    }
}

bool managed(X11Probe& probe, xcb_window_t window)
{
    const std::vector<xcb_window_t> clients = probe.clientList();
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

bool isToolTip(X11Probe& probe, xcb_window_t window)
{
    // A window without the property gives an empty list and is no tool tip; otherwise the first
    // type listed decides.
    const auto types = probe.atoms(window, "_NET_WM_WINDOW_TYPE");
    return !types.empty() && types.front() == probe.atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
}

} // namespace

TrayOpening::TrayOpening(x11::testing::X11Session& session, FrameWatch& watch, pid_t program)
    : session_(session), watch_(watch), program_(program)
{
    // The tray moves its icons into place after embedding them.
    std::optional<Rect> earlier;
    // Settled means two readings in a row with the same frame. The first pass has nothing to
    // compare with and cannot succeed, and a reading without an icon does not match either, so a
    // success leaves a value in the optional that is dereferenced below.
    const bool settled = x11::testing::waitUntil(
        [&] {
            const std::optional<Rect> now = trayIcon();
            const bool same = now && now == earlier;
            earlier = now;
            std::this_thread::sleep_for(iconSettle);
            return same;
        },
        std::chrono::seconds(20));
    if (!settled) {
        throw std::runtime_error("the program's icon never settled in the tray");
    }
    icon_ = *earlier;
}

// Embedded in the tray host's window, and not managed.
std::optional<Rect> TrayOpening::trayIcon()
{
    X11Probe& probe = session_.probe();
    for (const xcb_window_t window : probe.viewableWindows()) {
        // The parent alone does not tell the icon apart: a panel framed by the window manager also
        // has a parent other than the root. The client list rules that panel out.
        if (probe.cardinal(window, "_NET_WM_PID") == std::uint32_t(program_) && probe.parent(window) != probe.root()
            && !managed(probe, window)) {
            return probe.frame(window);
        }
    }
    return std::nullopt;
}

// The panel (managed) or the quick menu (override-redirect, at the top of the
// tree, no tool tip), while it is viewable.
std::optional<xcb_window_t> TrayOpening::programWindow(bool overrideRedirect)
{
    X11Probe& probe = session_.probe();
    for (const xcb_window_t window : probe.viewableWindows()) {
        if (probe.cardinal(window, "_NET_WM_PID") != std::uint32_t(program_)) {
            continue;
        }
        const bool matches = overrideRedirect
            ? probe.overrideRedirect(window) && probe.parent(window) == probe.root() && !isToolTip(probe, window)
            : managed(probe, window);
        if (matches) {
            return window;
        }
    }
    return std::nullopt;
}

std::unique_ptr<x11::testing::ChildProcess> TrayOpening::startClick(int button)
{
    return std::make_unique<x11::testing::ChildProcess>(
        std::vector<std::string>{"xdotool", "mousemove", std::to_string(int(icon_.midX())),
                                 std::to_string(int(icon_.midY())), "click", std::to_string(button)},
        x11::testing::ChildProcess::Options{});
}

std::optional<TrayOpening::Milliseconds> TrayOpening::mappedAfterPress(bool overrideRedirect)
{
    std::optional<xcb_window_t> window;
    if (!x11::testing::waitUntil([&] { return (window = programWindow(overrideRedirect)).has_value(); },
                                 openTimeout)) {
        return std::nullopt;
    }
    const xcb_window_t topLevel = topLevelOf(session_.probe(), *window);
    // An empty press is not waited for again; it makes the result empty below, as a missing
    // mapping does.
    const auto press = watch_.lastButtonPress();
    std::optional<Clock::time_point> mapped;
    x11::testing::waitUntil(
        [&] {
            for (const FrameWatch::Mapping& mapping : watch_.mappings()) {
                if (mapping.window == topLevel) {
                    mapped = mapping.time;
                    return true;
                }
            }
            return false;
        },
        openTimeout);
    if (!press || !mapped) {
        return std::nullopt;
    }
    return Milliseconds(*mapped - *press);
}

std::vector<std::uint32_t> TrayOpening::samples()
{
    xcb_connection_t* connection = session_.probe().connection();
    const xcb_window_t root = session_.probe().root();
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const auto& [x, y] : samplePoints_) {
        // All requests go out before the first reply is read, so sixteen points cost about one
        // round trip instead of sixteen. The cookies keep the order of the points, which lets two
        // readings be compared index by index.
        cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(x), std::int16_t(y),
                                        1, 1, ~0u));
    }
    std::vector<std::uint32_t> pixels;
    for (const auto& cookie : cookies) {
        const Owned<xcb_get_image_reply_t> image(xcb_get_image_reply(connection, cookie, nullptr));
        std::uint32_t pixel = 0;
        if (image && xcb_get_image_data_length(image.get()) >= 4) {
            std::copy_n(xcb_get_image_data(image.get()), sizeof pixel, reinterpret_cast<std::uint8_t*>(&pixel));
        }
        // Drops the top byte, so that only the lower 24 bits can make two readings differ.
        pixels.push_back(pixel & 0xFFFFFFu);
    }
    return pixels;
}

TrayOpening::PanelRun TrayOpening::openPanel()
{
    const std::vector<std::uint32_t> before = samples();
    watch_.clearTimes();
    const auto clicking = startClick(1);
    // The screen where the panel stands, from the click until it is still.
    struct Screen {
        Clock::time_point time;
        std::vector<std::uint32_t> pixels;
    };
    // The first entry is the screen before the click, so every later entry is a change. While
    // there are no sample points, all readings are empty and equal, and the loop runs its full
    // three seconds.
    std::vector<Screen> screens{{Clock::now(), before}};
    const auto start = Clock::now();
    while (Clock::now() - start < openTimeout) {
        std::vector<std::uint32_t> pixels = samples();
        const auto now = Clock::now();
        if (pixels != screens.back().pixels) {
            screens.push_back({now, std::move(pixels)});
        } else if (screens.size() > 1 && now - screens.back().time >= screenQuiet) {
            break;
        }
        std::this_thread::sleep_for(samplePause);
    }
    if (clicking->waitForExit(openTimeout) != 0) {
        return {};
    }
    PanelRun run;
    run.mapped = mappedAfterPress(false);
    const auto press = watch_.lastButtonPress();
    if (samplePoints_.empty()) {
        // The first opening shows where the panel stands; the sample points
        // are placed inside it for the next ones.
        if (const auto window = programWindow(false)) {
            const Rect frame = session_.probe().frame(*window);
            for (int row = 1; row <= samplesPerSide; ++row) {
                for (int column = 1; column <= samplesPerSide; ++column) {
                    // Dividing by five keeps the points off the edges: for a panel 400 wide at x =
                    // 100, the columns fall at 180, 260, 340 and 420.
                    samplePoints_.emplace_back(int(frame.x + frame.width * column / (samplesPerSide + 1)),
                                               int(frame.y + frame.height * row / (samplesPerSide + 1)));
                }
            }
        }
    } else if (press && screens.size() > 1) {
        // With changes seen 40, 56 and 72 ms after the press, the first frame is 40, shown is 72
        // and the count is 3. The quiet time that ended the loop is not part of shown.
        run.firstFrame = Milliseconds(screens[1].time - *press);
        run.shown = Milliseconds(screens.back().time - *press);
        run.frames = int(screens.size()) - 1;
    }
    closeWithEscape(false);
    return run;
}

std::optional<TrayOpening::Milliseconds> TrayOpening::openMenu()
{
    watch_.clearTimes();
    // Waiting for xdotool to end does not lengthen the result, since both times come from the
    // watch's records.
    if (startClick(3)->waitForExit(openTimeout) != 0) {
        return std::nullopt;
    }
    const auto mapped = mappedAfterPress(true);
    closeWithEscape(true);
    return mapped;
}

void TrayOpening::closeWithEscape(bool overrideRedirect)
{
    session_.run({"xdotool", "key", "Escape"});
    if (!x11::testing::waitUntil([&] { return !programWindow(overrideRedirect); }, openTimeout)) {
        throw std::runtime_error("Escape did not close what the tray icon opened");
    }
    // Nothing left over from this opening reaches the next one.
    std::this_thread::sleep_for(screenQuiet);
}

} // namespace corvella::bench
