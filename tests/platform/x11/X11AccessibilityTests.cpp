/*
 * Drives the accessibility interface against real X windows: a test opens xterms or test client
 * windows, acts through platform->accessibility and compares the outcome with what the session's
 * probe reports. Writes and actions may take effect after the call has returned, so the tests wait
 * with waitUntil, pumpUntil or awaitWindowManager before they look at the result. Two tests cover
 * batches, in which writes are held back and reads are answered from what was already fetched;
 * they check this by counting geometry requests and by grabbing the server from the probe's
 * connection.
 */
#include <algorithm>
#include <cmath>

#include "GeometryTraffic.h"
#include "X11BackendTest.h"

namespace corvella::x11::testing {
namespace {

using Accessibility = X11BackendTest;

// An error code, a missing value and a value of another type all come back as nullopt, so
// comparing the result with an expected value fails for any of these reasons. T has to be the
// exact type held in the variant: asking for a Size where a Point is held gives nullopt. Tests
// that care which error occurred call attributeValue directly.
template <typename T>
std::optional<T> read(corvella::Accessibility& accessibility, const AXElement& element, std::string_view attribute)
{
    const AXAttributeResult result = accessibility.attributeValue(element, attribute);
    if (result.code != AXError::success || !result.value || !std::holds_alternative<T>(*result.value)) {
        return std::nullopt;
    }
    return std::get<T>(*result.value);
}

TEST_F(Accessibility, ReadsTheAttributesOfAnXterm)
{
    const OpenedWindow xterm = session->openXterm("Überschrift");
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(xterm);
    // The expected position and size come from the probe rather than from constants, because the
    // test does not choose where the window goes.
    const Rect frame = session->probe().frame(xterm.window);

    EXPECT_TRUE(ax.isTrusted());
    EXPECT_EQ(read<std::vector<AXElement>>(ax, ax.applicationElement(xterm.pid), "AXWindows"),
              std::vector<AXElement>{window});
    EXPECT_EQ(read<std::string>(ax, window, "AXSubrole"), "AXStandardWindow");
    EXPECT_EQ(read<bool>(ax, window, "AXMinimized"), false);
    EXPECT_EQ(read<bool>(ax, window, "AXFullScreen"), false);
    EXPECT_EQ(read<Point>(ax, window, "AXPosition"), frame.origin());
    EXPECT_EQ(read<Size>(ax, window, "AXSize"), frame.size());
    EXPECT_EQ(read<std::string>(ax, window, "AXTitle"), "Überschrift");
    EXPECT_EQ(ax.windowNumber(window).windowNumber, xterm.window);
    for (const std::string_view attribute : {"AXPosition", "AXSize", "AXMain"}) {
        const AXSettableResult settable = ax.isAttributeSettable(window, attribute);
        EXPECT_EQ(settable.code, AXError::success) << attribute;
        EXPECT_TRUE(settable.settable) << attribute;
    }
    EXPECT_FALSE(ax.isAttributeSettable(window, "AXTitle").settable);
}

TEST_F(Accessibility, MovesAndResizesWithTheWindowsIncrementsAndReadsBackTheRealFrame)
{
    const OpenedWindow xterm = session->openXterm("placed");
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(xterm);
    ASSERT_EQ(ax.setMessagingTimeout(window, 2.0), AXError::success);

    // Both writes go out without a wait between them, so the resize is issued while the move may
    // still be pending and must not undo it.
    EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", Point{200, 150}), AXError::success);
    EXPECT_EQ(ax.setAttributeValue(window, "AXSize", Size{600, 400}), AXError::success);

    // The writes return before the window manager has moved the window.
    ASSERT_TRUE(awaitWindowManager());
    // xterm takes whole character cells: 6 × 13 pixels above a base of 4 × 4,
    // inside openbox's decorations (1 + 1 wide, 20 + 5 high).
    const Rect real = session->probe().frame(xterm.window);
    // Of the 600 wide, 2 go to the decorations and 598 = 4 + 99 × 6 is a whole number of cells, so
    // the width stays. Of the 400 high, 25 go to the decorations; 375 - 4 = 371 holds 28 cells of
    // 13 (364), which gives 368 for the client and 368 + 25 = 393 for the frame.
    EXPECT_EQ(real, (Rect{200, 150, 600, 393}));
    EXPECT_EQ(read<Point>(ax, window, "AXPosition"), real.origin());
    EXPECT_EQ(read<Size>(ax, window, "AXSize"), real.size());
}

TEST_F(Accessibility, ARepeatedWriteSendsTheWindowManagerNothingToWaitFor)
{
    const OpenedWindow xterm = session->openXterm("repeated");
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(xterm);
    // The window ends up 600 × 393, not the 600 × 400 asked for. Repeating the request therefore
    // counts as no change only if the increments are applied before the comparison with the
    // current frame.
    ASSERT_EQ(ax.setAttributeValue(window, "AXSize", Size{600, 400}), AXError::success);
    ASSERT_TRUE(awaitWindowManager());
    // The window manager answers nothing when nothing changes: a write that
    // waited for its answer would hang for the day-long time-out.
    ASSERT_EQ(ax.setMessagingTimeout(window, 86'400.0), AXError::success);
    // Counting starts after the first resize has settled, so that its traffic does not spoil the
    // comparison with empty counts.
    GeometryTraffic traffic;

    EXPECT_EQ(ax.setAttributeValue(window, "AXSize", Size{600, 400}), AXError::success);
    EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", *read<Point>(ax, window, "AXPosition")), AXError::success);

    EXPECT_EQ(traffic.takeCounts(), GeometryTraffic::Counts{});
}

TEST_F(Accessibility, RestoresAMaximisedWindowBeforePlacingIt)
{
    const OpenedWindow xterm = session->openXterm("maximised");
    session->probe().changeState(xterm.window, true, "_NET_WM_STATE_MAXIMIZED_VERT");
    session->probe().changeState(xterm.window, true, "_NET_WM_STATE_MAXIMIZED_HORZ");
    // Maximising is asynchronous as well. Without this wait the writes could reach a window that
    // still has its normal size, and the test could pass without restoring anything.
    ASSERT_TRUE(waitUntil([&] { return session->probe().frame(xterm.window).width == 1280; }));
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(xterm);
    ASSERT_EQ(ax.setMessagingTimeout(window, 2.0), AXError::success);

    EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", Point{300, 200}), AXError::success);
    EXPECT_EQ(ax.setAttributeValue(window, "AXSize", Size{600, 400}), AXError::success);

    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(session->probe().frame(xterm.window), (Rect{300, 200, 600, 393}));
    EXPECT_TRUE(session->probe().atoms(xterm.window, "_NET_WM_STATE").empty());
}

TEST_F(Accessibility, TellsTheTestClientsFixedSizeWindowAndDialogApart)
{
    TestClient& client = session->testClient();
    const xcb_window_t main = client.open("window main 400 300", session->probe());
    const xcb_window_t fixed = client.open("fixed palette 300 200", session->probe());
    const xcb_window_t dialog = client.open("dialog question main", session->probe());
    corvella::Accessibility& ax = *platform->accessibility;
    const auto element = [&](xcb_window_t window) { return AXElement(AXElement::Kind::window, client.pid(), window); };

    const auto windows = read<std::vector<AXElement>>(ax, ax.applicationElement(client.pid()), "AXWindows");
    ASSERT_TRUE(windows.has_value());
    // Three entries, with the three distinct windows found among them, mean that the list holds
    // exactly these, in whatever order.
    EXPECT_EQ(windows->size(), 3u);
    for (const xcb_window_t window : {main, fixed, dialog}) {
        EXPECT_NE(std::find(windows->begin(), windows->end(), element(window)), windows->end());
    }
    EXPECT_EQ(read<std::string>(ax, element(main), "AXSubrole"), "AXStandardWindow");
    EXPECT_EQ(read<std::string>(ax, element(dialog), "AXSubrole"), "AXDialog");
    // A window of fixed size can still be moved. Its size is reported as not settable and a write
    // to it is refused, so a caller that skips the query learns the same from the write.
    EXPECT_TRUE(ax.isAttributeSettable(element(fixed), "AXPosition").settable);
    EXPECT_FALSE(ax.isAttributeSettable(element(fixed), "AXSize").settable);
    EXPECT_EQ(ax.setAttributeValue(element(fixed), "AXSize", Size{500, 500}), AXError::attributeUnsupported);
    EXPECT_TRUE(ax.isAttributeSettable(element(main), "AXSize").settable);
}

TEST_F(Accessibility, AnswersErrorsForGoneWindowsForeignElementsAndBadValues)
{
    const OpenedWindow xterm = session->openXterm("errors");
    const OpenedWindow other = session->openXterm("other");
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(xterm);

    // Refusals are told apart by their code: attributeUnsupported for an attribute that is not
    // offered, illegalArgument for a value of the wrong type, a size with a single NaN component
    // or a negative time-out, and actionUnsupported for an action that is not offered.
    EXPECT_EQ(ax.attributeValue(window, "AXRole").code, AXError::attributeUnsupported);
    EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", Size{1, 1}), AXError::illegalArgument);
    EXPECT_EQ(ax.setAttributeValue(window, "AXSize", Size{std::nan(""), 10}), AXError::illegalArgument);
    EXPECT_EQ(ax.performAction(window, "AXPress"), AXError::actionUnsupported);
    EXPECT_EQ(ax.setMessagingTimeout(window, -1), AXError::illegalArgument);
    // The other xterm's window named as if this process owned it.
    EXPECT_EQ(ax.attributeValue(AXElement(AXElement::Kind::window, xterm.pid, other.window), "AXSize").code,
              AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(999999), "AXWindows").code, AXError::invalidUIElement);

    session->closeXterm(xterm.pid);
    ASSERT_TRUE(waitUntil([&] {
        const auto clients = session->probe().clientList();
        return std::find(clients.begin(), clients.end(), xterm.window) == clients.end();
    }));
    // The element made earlier now names a window that is gone. Reads and writes through it give
    // invalidUIElement, and so does the element of the process that owned it.
    EXPECT_EQ(ax.attributeValue(window, "AXPosition").code, AXError::invalidUIElement);
    EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", Point{0, 0}), AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(xterm.pid), "AXWindows").code, AXError::invalidUIElement);
}

TEST_F(Accessibility, MainAndFocusFollowActivationAndRaiseRestacks)
{
    const OpenedWindow first = session->openXterm("first");
    const OpenedWindow second = session->openXterm("second");
    corvella::Accessibility& ax = *platform->accessibility;

    EXPECT_EQ(ax.setAttributeValue(windowElement(first), "AXMain", true), AXError::success);
    ASSERT_TRUE(waitUntil([&] { return session->probe().activeWindow() == first.window; }));
    EXPECT_EQ(read<bool>(ax, windowElement(first), "AXMain"), true);
    EXPECT_EQ(read<AXElement>(ax, ax.applicationElement(first.pid), "AXFocusedWindow"), windowElement(first));

    EXPECT_EQ(ax.performAction(windowElement(second), "AXRaise"), AXError::success);
    // The stacking list runs from bottom to top, so its last entry is the window on top.
    ASSERT_TRUE(waitUntil([&] { return session->probe().stacking().back() == second.window; }));
    // Raising does not activate.
    EXPECT_EQ(session->probe().activeWindow(), first.window);
}

// Covers a focused window that belongs to the application rather than to the process. The steps
// build a history of first, second, other, and the later expectations depend on that order: the
// terminal's main window is the xterm activated last among those still open.
TEST_F(Accessibility, ProcessesOfOneApplicationShareOneFocusedWindow)
{
    // Each xterm is a process of its own, and all are the terminal application.
    const OpenedWindow first = session->openXterm("first");
    const OpenedWindow second = session->openXterm("second");
    const OpenedWindow other{session->testClient().pid(), session->testClient().open("window other 300 200",
                                                                                      session->probe())};
    corvella::Accessibility& ax = *platform->accessibility;
    const auto activate = [&](const OpenedWindow& opened) {
        EXPECT_EQ(ax.setAttributeValue(windowElement(opened), "AXMain", true), AXError::success);
        // Delivering the events lets the backend see each activation as it happens.
        return pumpUntil([&] { return session->probe().activeWindow() == opened.window; });
    };
    const auto isMain = [&](const OpenedWindow& opened) { return read<bool>(ax, windowElement(opened), "AXMain"); };
    const auto focusedOf = [&](const OpenedWindow& opened) {
        return ax.attributeValue(ax.applicationElement(opened.pid), "AXFocusedWindow");
    };

    ASSERT_TRUE(activate(first));
    ASSERT_TRUE(activate(second));
    EXPECT_EQ(isMain(first), false);
    // Asked through its own process, the first xterm has no focused window to give, because the
    // application's focused window belongs to the second process. That is noValue and not
    // invalidUIElement, since the process is alive and has a window.
    EXPECT_EQ(focusedOf(first).code, AXError::noValue);
    EXPECT_EQ(isMain(second), true);
    EXPECT_EQ(read<AXElement>(ax, ax.applicationElement(second.pid), "AXFocusedWindow"), windowElement(second));

    // Another application becomes active: the terminal keeps its focused window.
    ASSERT_TRUE(activate(other));
    EXPECT_EQ(isMain(second), true);
    EXPECT_EQ(isMain(other), true);

    // Once the last active xterm is gone, the other one has it again.
    session->closeXterm(second.pid);
    ASSERT_TRUE(pumpUntil([&] {
        const auto clients = session->probe().clientList();
        return std::find(clients.begin(), clients.end(), second.window) == clients.end();
    }));
    // The active window has not changed, so the first xterm cannot have become main again through
    // a new activation.
    EXPECT_EQ(session->probe().activeWindow(), other.window);
    EXPECT_EQ(isMain(first), true);
    EXPECT_EQ(read<AXElement>(ax, ax.applicationElement(first.pid), "AXFocusedWindow"), windowElement(first));
}

TEST_F(Accessibility, ABatchHoldsItsWritesUntilItEndsAndThenSendsEachWindowOneRequest)
{
    const OpenedWindow first = session->openXterm("first", "80x24+40+40");
    const OpenedWindow second = session->openXterm("second", "60x20+500+400");
    corvella::Accessibility& ax = *platform->accessibility;
    const auto set = [&](const OpenedWindow& opened, std::string_view attribute, const AXValue& value) {
        EXPECT_EQ(ax.setAttributeValue(windowElement(opened), attribute, value), AXError::success) << attribute;
    };
    const Point secondOrigin = session->probe().frame(second.window).origin();
    GeometryTraffic traffic;
    {
        const AXBatchScope batch = ax.beginBatch();
        {
            // A batch begun inside another is part of it.
            const AXBatchScope inner = ax.beginBatch();
            // The same two writes twice, followed by another position, make five writes for the
            // first window that must collapse into one request with the last values. The end of
            // the inner scope must not send them.
            for (int round = 0; round < 2; ++round) {
                set(first, "AXPosition", Point{100, 80});
                set(first, "AXSize", Size{600, 400});
            }
        }
        set(first, "AXPosition", Point{110, 90});
        set(second, "AXSize", Size{300, 200});

        // Reads inside the batch see where the held writes lead, increments applied.
        EXPECT_EQ(read<Point>(ax, windowElement(first), "AXPosition"), (Point{110, 90}));
        EXPECT_EQ(read<Size>(ax, windowElement(first), "AXSize"), (Size{600, 393}));
        // The zero below means something because the window manager has had its turn: a request
        // sent early would have been counted by now.
        ASSERT_TRUE(awaitWindowManager());
        EXPECT_EQ(traffic.takeCounts().geometryRequests, 0);
    }

    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(traffic.takeCounts().geometryRequests, 2);
    EXPECT_EQ(session->probe().frame(first.window), (Rect{110, 90, 600, 393}));
    // Width 300 leaves 298 = 4 + 49 × 6 inside the decorations and is kept. Height 200 leaves 175,
    // of which 4 + 13 × 13 = 173 is used, and 173 + 25 = 198. The position was never written, so
    // the origin from before the batch must survive.
    EXPECT_EQ(session->probe().frame(second.window), (Rect{secondOrigin.x, secondOrigin.y, 300, 198}));
}

TEST_F(Accessibility, InsideABatchOnlyTheFirstCallWaitsForTheServer)
{
    const OpenedWindow first = session->openXterm("first");
    const OpenedWindow second = session->openXterm("second", "60x20+500+400");
    corvella::Accessibility& ax = *platform->accessibility;
    const AXElement window = windowElement(second);
    // Kept short because the read after the batch is meant to run into it.
    ASSERT_EQ(ax.setMessagingTimeout(window, 0.2), AXError::success);
    ASSERT_EQ(ax.setAttributeValue(window, "AXMain", true), AXError::success);
    ASSERT_TRUE(waitUntil([&] { return session->probe().activeWindow() == second.window; }));
    const Rect frame = session->probe().frame(second.window);
    xcb_connection_t* grabber = session->probe().connection();
    {
        const AXBatchScope batch = ax.beginBatch();
        // This first call is about the other xterm, yet it has to fetch enough for the questions
        // about the second one below, which are asked when the server no longer answers.
        ASSERT_EQ(read<std::string>(ax, windowElement(first), "AXSubrole"), "AXStandardWindow");
        // While another client holds the server, whatever asks it waits out the time-out.
        xcb_grab_server(grabber);
        // xcb queues requests, so the grab has to be flushed and processed before the next calls;
        // otherwise the server might still answer them.
        session->probe().sync();

        EXPECT_EQ(read<std::vector<AXElement>>(ax, ax.applicationElement(second.pid), "AXWindows"),
                  std::vector<AXElement>{window});
        EXPECT_EQ(read<AXElement>(ax, ax.applicationElement(second.pid), "AXFocusedWindow"), window);
        EXPECT_EQ(read<bool>(ax, window, "AXMain"), true);
        EXPECT_EQ(read<Point>(ax, window, "AXPosition"), frame.origin());
        EXPECT_EQ(read<Size>(ax, window, "AXSize"), frame.size());
        EXPECT_EQ(read<std::string>(ax, window, "AXTitle"), "second");
        EXPECT_EQ(ax.setAttributeValue(window, "AXPosition", Point{520, 410}), AXError::success);
        EXPECT_EQ(ax.performAction(window, "AXRaise"), AXError::success);
        EXPECT_EQ(ax.attributeValue(window, "AXPosition").code, AXError::success);
    }
    // The batch is over and the grab is still in force, so this read times out. That also proves
    // that the grab was effective during the calls above.
    EXPECT_EQ(ax.attributeValue(window, "AXPosition").code, AXError::cannotComplete);
    // The window manager is a client too and gets nothing done during the grab, so the grab is
    // released before waiting for it. The move held in the batch is carried out then.
    xcb_ungrab_server(grabber);
    session->probe().sync();

    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(session->probe().frame(second.window).origin(), (Point{520, 410}));
}

TEST_F(Accessibility, WorksFromAnotherThreadOnItsOwnConnection)
{
    const OpenedWindow xterm = session->openXterm("worker");
    corvella::Accessibility& ax = *platform->accessibility;
    std::optional<Size> size;
    AXError moved = AXError::failure;

    std::thread worker([&] {
        moved = ax.setAttributeValue(windowElement(xterm), "AXPosition", Point{50, 60});
        size = read<Size>(ax, windowElement(xterm), "AXSize");
    });
    // The worker writes to locals captured by reference; joining before they are read keeps the
    // two threads from touching them at the same time.
    worker.join();

    ASSERT_TRUE(awaitWindowManager());
    EXPECT_EQ(moved, AXError::success);
    EXPECT_EQ(session->probe().frame(xterm.window).origin(), (Point{50, 60}));
    EXPECT_EQ(size, session->probe().frame(xterm.window).size());
}

} // namespace
} // namespace corvella::x11::testing
