#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramSession.h"

namespace corvella::x11::testing {

void PrintTo(const StatusNotifierTray& tray, std::ostream* out) { *out << tray.color << " bar at the " << tray.edge; }

namespace {

constexpr Size compactPanel{436, 584};

// Four xterms tiled in the 1280 x 1000 work area beside the host's 24-pixel
// bar: cells of 628 x 488, each xterm short of its cell by what its 6 x 13
// character steps leave (openbox's frame adds 2 x 25), every row and the
// block of rows centred in the work area again.
std::vector<Rect> fourTiledBeside(const std::string& edge)
{
    const double top = edge == "top" ? 24 : 0;
    return {{12, top + 12, 624, 484}, {644, top + 12, 624, 484}, {12, top + 504, 624, 484}, {644, top + 504, 624, 484}};
}

double lightness(std::uint32_t rgb)
{
    const int red = int((rgb >> 16) & 0xFF);
    const int green = int((rgb >> 8) & 0xFF);
    const int blue = int(rgb & 0xFF);
    return (std::max({red, green, blue}) + std::min({red, green, blue})) / 510.0;
}

// The first viewable window of `pid` for which `matches` holds.
std::optional<xcb_window_t> windowOf(X11Probe& probe, pid_t pid, const std::function<bool(xcb_window_t)>& matches)
{
    for (const xcb_window_t window : probe.viewableWindows()) {
        if (probe.cardinal(window, "_NET_WM_PID") == std::uint32_t(pid) && matches(window)) {
            return window;
        }
    }
    return std::nullopt;
}

// The program under a tray host that speaks StatusNotifierItem: the host
// draws the icon in its own bar, so the program has no window to read the
// bar's colour through, and Qt does not know where the icon is.
class ProgramOnStatusNotifierTray : public ProgramSession, public ::testing::WithParamInterface<StatusNotifierTray> {
protected:
    X11Session::Options sessionOptions() const override { return {.statusNotifierTray = GetParam()}; }

    // Starts the program over four xterms it tiles by itself, and waits
    // until its icon shows in the bar. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void startWithFourXterms()
    {
        storeSettings(true);
        const std::vector<OpenedWindow> xterms = openXterms(4);
        program = &startProgram();
        const std::vector<Rect> tiled = fourTiledBeside(GetParam().edge);
        ASSERT_TRUE(waitUntilAt(xterms, tiled)) << framesMismatch(xterms, tiled);
        ASSERT_TRUE(waitUntil([&] { return registeredItem() && icon(); })) << "no icon showed in the bar";
    }

    // The bus name of the item registered with the watcher (the program's
    // icon); none before it registers.
    std::optional<std::string> registeredItem()
    {
        const std::string reply =
            session->askSessionBus({"--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                    "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
                                    "string:RegisteredStatusNotifierItems"});
        const std::size_t start = reply.find("string \"");
        if (start == std::string::npos) {
            return std::nullopt;
        }
        const std::size_t nameStart = start + std::string("string \"").size();
        const std::string item = reply.substr(nameStart, reply.find('"', nameStart) - nameStart);
        return item.substr(0, item.find('/'));
    }

    // The menu the icon exports for the host to show, as dbus-send prints it.
    std::string exportedMenu()
    {
        const std::string item = registeredItem().value_or("");
        return session->askSessionBus({"--dest=" + item, "/MenuBar", "com.canonical.dbusmenu.GetLayout", "int32:0",
                                       "int32:-1", "array:string:label"});
    }

    // What the bar shows now: its pixels, row by row, and its own colour,
    // which its far end shows (the icons sit at its start).
    struct BarPicture {
        Rect frame;
        std::vector<std::uint32_t> pixels;
        std::uint32_t color = 0;
    };
    BarPicture bar()
    {
        BarPicture picture{session->statusNotifierBar(), {}, 0};
        picture.pixels = session->probe().screenPixels(picture.frame);
        picture.color = picture.pixels.back();
        return picture;
    }

    // The bounds of what the bar shows other than its own colour.
    std::optional<Rect> icon()
    {
        const BarPicture picture = bar();
        const int width = int(picture.frame.width);
        int left = width, right = -1, top = int(picture.frame.height), bottom = -1;
        for (std::size_t index = 0; index < picture.pixels.size(); ++index) {
            if (picture.pixels[index] != picture.color) {
                const int x = int(index) % width;
                const int y = int(index) / width;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) {
            return std::nullopt;
        }
        return Rect{picture.frame.x + left, picture.frame.y + top, double(right - left + 1), double(bottom - top + 1)};
    }

    // How many pixels of the bar differ from its colour by a third or more
    // of the way from black to white.
    int pixelsStandingOut()
    {
        const BarPicture picture = bar();
        return int(std::count_if(picture.pixels.begin(), picture.pixels.end(), [&](std::uint32_t pixel) {
            return std::abs(lightness(pixel) - lightness(picture.color)) >= 0.3;
        }));
    }

    bool clickIcon(int button)
    {
        const Rect shown = icon().value_or(Rect{});
        clicked = {std::round(shown.midX()), std::round(shown.midY())};
        return session->run({"xdotool", "mousemove", std::to_string(int(clicked.x)), std::to_string(int(clicked.y)),
                             "click", std::to_string(button)});
    }

    std::optional<Rect> panel()
    {
        X11Probe& probe = session->probe();
        const auto found = windowOf(probe, program->pid(),
                                    [&](xcb_window_t window) { return probe.frame(window).size() == compactPanel; });
        return found ? std::optional(probe.frame(*found)) : std::nullopt;
    }

    // A popup of another program than ours (the host's menu) over the bar's
    // length, higher than the bar.
    std::optional<Rect> hostMenu()
    {
        X11Probe& probe = session->probe();
        const Rect barFrame = bar().frame;
        for (const xcb_window_t window : probe.viewableWindows()) {
            const Rect frame = probe.frame(window);
            if (probe.overrideRedirect(window) && probe.cardinal(window, "_NET_WM_PID") != std::uint32_t(program->pid()) &&
                frame.height > barFrame.height && frame.minX() >= barFrame.minX() && frame.minX() < barFrame.maxX()) {
                return frame;
            }
        }
        return std::nullopt;
    }

    ChildProcess* program = nullptr;
    Point clicked;
};

// The icon is drawn for a bar of unknown colour: it must read on a black bar
// and on a white one alike (the four tiled windows fill four of its cells).
TEST_P(ProgramOnStatusNotifierTray, TheIconStandsOutFromTheBar)
{
    ASSERT_NO_FATAL_FAILURE(startWithFourXterms());

    // A fifth of the icon's square, the bar's thickness a side.
    const double side = std::min(bar().frame.width, bar().frame.height);
    EXPECT_TRUE(waitUntil([&] { return 5 * pixelsStandingOut() >= side * side; }))
        << pixelsStandingOut() << " pixels of the icon stand out from the bar";
}

TEST_P(ProgramOnStatusNotifierTray, ALeftClickOpensThePanelUnderTheClick)
{
    ASSERT_NO_FATAL_FAILURE(startWithFourXterms());

    ASSERT_TRUE(clickIcon(1));

    ASSERT_TRUE(waitUntil([&] { return panel().has_value(); }))
        << "the panel did not open on a click at " << clicked.x << ", " << clicked.y;
    const Rect frame = *panel();
    const Rect barFrame = bar().frame;
    EXPECT_NEAR(frame.midX(), clicked.x, 1) << "centred on the click";
    if (GetParam().edge == "top") {
        EXPECT_EQ(frame.minY(), barFrame.maxY() + 6) << "6 below the bar";
    } else {
        EXPECT_EQ(frame.maxY(), barFrame.minY() - 10) << "10 above the bar";
    }
}

// The host shows the menu the icon exports, which holds the quick menu's
// items.
TEST_P(ProgramOnStatusNotifierTray, ARightClickOpensTheQuickMenu)
{
    ASSERT_NO_FATAL_FAILURE(startWithFourXterms());

    ASSERT_TRUE(clickIcon(3));

    ASSERT_TRUE(waitUntil([&] { return hostMenu().has_value(); })) << "no menu showed";
    const std::string menu = exportedMenu();
    for (const char* title : {"Tile Managed Windows", "Automatically Retile", "Layout: Adaptive Grid", "Quit Corvella"}) {
        EXPECT_NE(menu.find(std::string("\"") + title + "\""), std::string::npos) << title << " is not in\n" << menu;
    }
    // Fourteen items of the quick menu, and more than 16 pixels each.
    EXPECT_GT(hostMenu()->height, 14 * 16);
    EXPECT_FALSE(panel().has_value());
    session->run({"xdotool", "key", "Escape"});
}

INSTANTIATE_TEST_SUITE_P(DarkBarAtTheTopAndLightBarAtTheBottom, ProgramOnStatusNotifierTray,
                         ::testing::Values(StatusNotifierTray{.edge = "top", .color = "#000000"},
                                           StatusNotifierTray{.edge = "bottom", .color = "#ffffff"}),
                         [](const ::testing::TestParamInfo<StatusNotifierTray>& tray) {
                             return tray.param.edge == "top" ? "DarkTop" : "LightBottom";
                         });

// The program before any tray runs (the session starts none).
using ProgramWithoutTray = ProgramSession;

TEST_F(ProgramWithoutTray, SaysSoInOneLineAndDocksItsIconOnceATrayStarts)
{
    storeSettings(false);
    ChildProcess& program = startProgram();
    const std::string line = "corvella: no system tray runs on this display; the Corvella icon appears once one "
                             "starts, and the hot keys work meanwhile\n";
    ASSERT_TRUE(waitUntil([&] { return output(program).find("no system tray") != std::string::npos; }));
    EXPECT_NE(output(program).find(line), std::string::npos) << output(program);

    session->startTrayHost();

    X11Probe& probe = session->probe();
    EXPECT_TRUE(waitUntil([&] {
        const std::vector<xcb_window_t> managed = probe.clientList();
        return windowOf(probe, program.pid(), [&](xcb_window_t window) {
                   return probe.parent(window) != probe.root() &&
                       std::find(managed.begin(), managed.end(), window) == managed.end();
               })
            .has_value();
    })) << "the icon did not dock in the tray";
    EXPECT_TRUE(program.running());
}

} // namespace
} // namespace corvella::x11::testing
