/*
 * Compares the screens the platform reports with monitors set up through xrandr in a virtual X
 * server. The primary monitor defines the global origin, so the tests also move a window and
 * compare the probe's root coordinates with the platform's shifted ones. A dock window then shows
 * how reserved space affects the visible part.
 */
#include "X11BackendTest.h"
#include "platform/x11/X11Screens.h"

namespace corvella::x11::testing {
namespace {

using Screens = X11BackendTest;

TEST_F(Screens, TheWholeXvfbScreenIsOnePrimaryNamedByItsConnectorWithItsOutputsNumberAndNoUuid)
{
    const std::vector<Screen> screens = platform->screens->currentScreens();

    ASSERT_EQ(screens.size(), 1u);
    // Xvfb's output has no EDID: the connector names the screen.
    EXPECT_EQ(screens[0].name, "screen");
    EXPECT_EQ(screens[0].connectorName, "screen");
    EXPECT_EQ(screens[0].frame, (Rect{0, 0, 1280, 1024}));
    // No dock has reserved space, so the visible part is the whole frame.
    EXPECT_EQ(screens[0].visibleFrame, (Rect{0, 0, 1280, 1024}));
    ASSERT_TRUE(screens[0].displayNumber.has_value());
    EXPECT_NE(*screens[0].displayNumber, 0u);
    EXPECT_FALSE(screens[0].uuid.has_value());
    EXPECT_FALSE(screens[0].builtIn);
}

// Two monitors side by side, the primary on the right and 200 pixels lower:
//   left  640 × 400 at root (0, 0), on the Xvfb output
//   right 640 × 480 at root (640, 200), primary, without an output
TEST_F(Screens, PlacesMonitorsAndWindowsRelativeToThePrimaryMonitor)
{
    ASSERT_TRUE(session->run({"xrandr", "--setmonitor", "left", "640/170x400/106+0+0", "screen"}));
    // The star marks the monitor as primary and is not part of its name.
    ASSERT_TRUE(session->run({"xrandr", "--setmonitor", "*right", "640/170x480/127+640+200", "none"}));
    // The size is in character cells, the position in root pixels. At (700, 250) the window starts
    // inside the right monitor.
    const OpenedWindow xterm = session->openXterm("shifted", "60x20+700+250");

    const std::vector<Screen> screens = platform->screens->currentScreens();

    ASSERT_EQ(screens.size(), 2u);
    // The primary comes first in the list, although it was defined second.
    EXPECT_EQ(screens[0].name, "right");
    EXPECT_EQ(screens[0].connectorName, "right");
    EXPECT_EQ(screens[0].frame, (Rect{0, 0, 640, 480}));
    // A monitor without an output has no output number to use, so its number is derived from the
    // name.
    EXPECT_EQ(screens[0].displayNumber, displayNumberFromName("right"));
    EXPECT_EQ(screens[1].name, "left");
    EXPECT_EQ(screens[1].frame, (Rect{-640, 280, 640, 400}));
    EXPECT_NE(screens[1].displayNumber, screens[0].displayNumber);

    // The probe reads root coordinates from the server, independent of the conversion being
    // tested.
    const Rect root = session->probe().frame(xterm.window);
    const auto entries = platform->windowServer->onScreenWindows();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().bounds, (Rect{root.x - 640, root.y - 200, root.width, root.height}));

    const AXElement window = windowElement(xterm);
    // Negative coordinates reach past the primary to the left and above. In root terms this is
    // -600 + 640 = 40 and -150 + 200 = 50, on the left monitor.
    ASSERT_EQ(platform->accessibility->setAttributeValue(window, "AXPosition", Point{-600, -150}), AXError::success);
    // The window manager carries out the move on its own time, so the server's frame is not read
    // until it has caught up.
    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(session->probe().frame(xterm.window).origin(), (Point{40, 50}));
    // Reading back has to undo the shift and return the value that was set.
    const AXAttributeResult position = platform->accessibility->attributeValue(window, "AXPosition");
    ASSERT_TRUE(position.value.has_value());
    EXPECT_EQ(std::get<Point>(*position.value), (Point{-600, -150}));
}

TEST_F(Screens, TheVisibleFrameLeavesOutADocksReservedStrip)
{
    session->testClient().open("dock panel 30", session->probe());
    // The dock's reservation takes effect some time after the window opens, so the screens are
    // queried afresh until the height is 1024 - 30 = 994.
    ASSERT_TRUE(waitUntil([&] { return platform->screens->currentScreens().front().visibleFrame.height == 994; }));

    const Screen screen = platform->screens->currentScreens().front();

    // Reserved space affects only the visible part; the frame remains the full monitor.
    EXPECT_EQ(screen.frame, (Rect{0, 0, 1280, 1024}));
    // Bottom-left origin: the strip at the top shortens the frame from above.
    EXPECT_EQ(screen.visibleFrame, (Rect{0, 0, 1280, 994}));
}

} // namespace
} // namespace corvella::x11::testing
