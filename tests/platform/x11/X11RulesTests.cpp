// The X11 backend's pure rules, without an X server.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/x11/DesktopChanges.h"
#include "platform/x11/ExpectedGeometry.h"
#include "platform/x11/GlobalSpace.h"
#include "platform/x11/KeyRepeatFilter.h"
#include "platform/x11/MessagingTimeouts.h"
#include "platform/x11/SizeHints.h"
#include "platform/x11/VisibleArea.h"
#include "platform/x11/X11HotKeys.h"

namespace corvella::x11 {
namespace {

// The minimum of 10 × 17 is the base of 4 × 4 plus one cell of 6 × 13. The flags matter as much as
// the numbers: a field counts only when its flag is set.
xcb_size_hints_t xtermHints()
{
    xcb_size_hints_t hints{};
    hints.flags = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_RESIZE_INC | XCB_ICCCM_SIZE_HINT_BASE_SIZE;
    hints.min_width = 10;
    hints.min_height = 17;
    hints.width_inc = 6;
    hints.height_inc = 13;
    hints.base_width = 4;
    hints.base_height = 4;
    return hints;
}

TEST(SizeHints, GrantsTheSizeAWindowManagerWould)
{
    xcb_size_hints_t bounded{};
    bounded.flags = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    bounded.min_width = 200;
    bounded.min_height = 100;
    bounded.max_width = 800;
    bounded.max_height = 600;
    xcb_size_hints_t incrementsOnly{};
    incrementsOnly.flags = XCB_ICCCM_SIZE_HINT_P_RESIZE_INC;
    incrementsOnly.width_inc = 10;
    incrementsOnly.height_inc = 10;
    xcb_size_hints_t fourByThree{};
    xcb_icccm_size_hints_set_aspect(&fourByThree, 4, 3, 4, 3);
    xcb_size_hints_t oneBySeven{};
    xcb_icccm_size_hints_set_aspect(&oneBySeven, 1, 7, 1, 7);
    xcb_size_hints_t wideRange{};
    xcb_icccm_size_hints_set_aspect(&wideRange, 1, 1, 2, 1);
    xcb_icccm_size_hints_set_base_size(&wideRange, 100, 50);
    struct Case {
        std::optional<xcb_size_hints_t> hints;
        Size requested;
        Size granted;
    };
    // Without hints a size is rounded to whole pixels and kept at 1 or more. With the xterm's, 484
    // × 316 is exactly 80 × 24 cells above the base. At 4:3, 626 wide gives 469.5 high, cut to
    // 469. In the range cases 500 wide is 400 above the base: 600 high (550 above) is too tall and
    // becomes 50 + 400 = 450, 100 high (50 above) is too flat and becomes 50 + 200 = 250, and 300
    // high (250 above) fits.
    const Case cases[] = {
        {std::nullopt, {600.4, 399.6}, {600, 400}},
        {std::nullopt, {0, -5}, {1, 1}},
        {xtermHints(), {598, 375}, {598, 368}},  // whole cells above the base size
        {xtermHints(), {484, 316}, {484, 316}},
        {xtermHints(), {3, 3}, {10, 17}},        // the minimum
        {bounded, {100, 50}, {200, 100}},
        {bounded, {1000, 1000}, {800, 600}},
        {incrementsOnly, {105, 99}, {100, 90}},  // no base size: whole increments from 0
        // The width stays and the height fits the ratio.
        {fourByThree, {626, 475}, {626, 469}},
        {fourByThree, {400, 100}, {400, 300}},
        // 1/7 held in single precision is a little above 1/7: 7 wide gives 48 high, not 49.
        {oneBySeven, {7, 100}, {7, 48}},
        // Measured above the base size, only when there is one: 1:1 to 2:1 of (w - 100) x (h - 50).
        {wideRange, {500, 600}, {500, 450}},
        {wideRange, {500, 100}, {500, 250}},
        {wideRange, {500, 300}, {500, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grantedClientSize(c.requested, c.hints), c.granted) << c.requested.width << "x" << c.requested.height;
    }
}

TEST(SizeHints, AWindowIsFixedOnlyWhenMinimumAndMaximumAgreeBothWays)
{
    xcb_size_hints_t fixed{};
    fixed.flags = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    fixed.min_width = fixed.max_width = 300;
    fixed.min_height = fixed.max_height = 200;
    xcb_size_hints_t widthOnly = fixed;
    widthOnly.max_height = 400;
    xcb_size_hints_t minimumOnly = fixed;
    // The maximum fields still hold 300 × 200 here; without their flag they must be ignored.
    minimumOnly.flags = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE;

    EXPECT_TRUE(isFixedSize(fixed));
    EXPECT_FALSE(isFixedSize(widthOnly));
    EXPECT_FALSE(isFixedSize(minimumOnly));
    EXPECT_FALSE(isFixedSize(std::nullopt));
}

// SetUp records two requests for one window, a move from scattered to moved and then a resize from
// moved to placed, so the second begins where the first ends. A test passes the server's frame to
// frame(), which answers with the end of this chain while the server is still at one of its steps.
// Asking can also end the expectation, so the order of the calls in a test matters.
class ExpectedFrames : public ::testing::Test {
protected:
    static constexpr xcb_window_t window = 0x400001;
    const Rect scattered{300, 200, 400, 300};
    const Rect moved{8, 8, 400, 300};
    const Rect placed{8, 8, 624, 497};
    const Deadline later = Clock::now() + std::chrono::hours(1);
    ExpectedGeometry expected;

    void SetUp() override
    {
        expected.expect(window, scattered, moved, later);
        expected.expect(window, moved, placed, later);
    }
};

TEST_F(ExpectedFrames, ReadsGiveWhereTheRequestsLeadUntilTheServerShowsIt)
{
    EXPECT_EQ(expected.frame(window, scattered), placed);
    // The window manager has carried out the move, not yet the resize.
    EXPECT_EQ(expected.frame(window, moved), placed);
    // Seeing the final frame ends the expectation. That is why the question asked first, with the
    // server at scattered, then gives scattered instead of placed.
    EXPECT_EQ(expected.frame(window, placed), placed);
    // Done: from now on the server is right.
    EXPECT_EQ(expected.frame(window, scattered), scattered);
    EXPECT_EQ(expected.frame(0x400002, moved), moved);
}

TEST_F(ExpectedFrames, AFrameNoRequestLeadsToReplacesTheExpectation)
{
    // 630 × 500 is none of the chain's frames, so the window went somewhere other than requested.
    // It is given back as it is and the chain is dropped: scattered, which would have led to
    // placed before, now stands for itself.
    const Rect granted{8, 8, 630, 500};

    EXPECT_EQ(expected.frame(window, granted), granted);
    EXPECT_EQ(expected.frame(window, scattered), scattered);
}

TEST_F(ExpectedFrames, AnExpectationEndsAtItsDeadline)
{
    const xcb_window_t other = 0x400002;
    // The deadline has already passed when the expectation is made, so the test need not sleep.
    expected.expect(other, scattered, moved, Clock::now() - std::chrono::milliseconds(1));

    EXPECT_EQ(expected.frame(other, scattered), scattered);
}

TEST(MessagingTimeouts, AProcessThatNoLongerRunsKeepsNoTimeOutForTheNextOneWithItsPid)
{
    MessagingTimeouts timeouts;
    timeouts.set(101, 1.0);
    timeouts.set(102, 2.5);

    // 101 is dropped, 102 keeps its value, and 103, named here but never set, still reads as the
    // default.
    timeouts.keepOnly({102, 103});

    EXPECT_EQ(timeouts.seconds(101), MessagingTimeouts::defaultSeconds);
    EXPECT_EQ(timeouts.seconds(102), 2.5);
    EXPECT_EQ(timeouts.seconds(103), MessagingTimeouts::defaultSeconds);
}

TEST(GlobalSpace, ThePrimaryIsTheMarkedMonitorElseTheOneAtTheOriginElseTheFirst)
{
    const Monitor left{"left", {0, 0, 640, 400}, false, {}};
    const Monitor right{"right", {640, 200, 640, 480}, false, {}};
    const Monitor marked{"right", {640, 200, 640, 480}, true, {}};
    const Monitor lower{"lower", {0, 400, 640, 400}, false, {}};

    EXPECT_EQ(primaryMonitorIndex(std::vector<Monitor>{left, marked}), 1u);
    EXPECT_EQ(primaryMonitorIndex(std::vector<Monitor>{right, left}), 1u);
    EXPECT_EQ(primaryMonitorIndex(std::vector<Monitor>{right, lower}), 0u);
    // An empty list gives 0 as well, which is not a valid index into it, so a caller has to check
    // for that before using the result.
    EXPECT_EQ(primaryMonitorIndex(std::vector<Monitor>{}), 0u);
}

TEST(GlobalSpace, ShiftsWindowsAndFlipsScreensAroundThePrimary)
{
    // The primary (640 × 480 at root (640, 200)) beside a monitor at the root origin.
    const std::vector<Monitor> monitors{{"left", {0, 0, 640, 400}, false, {}}, {"right", {640, 200, 640, 480}, true, {}}};
    const GlobalSpace space(monitors);

    EXPECT_EQ(space.windowFrameFromRoot({700, 250, 300, 200}), (Rect{60, 50, 300, 200}));
    EXPECT_EQ(space.rootFromGlobal({60, 50}), (Point{700, 250}));
    EXPECT_EQ(space.screenFrameFromRoot({640, 200, 640, 480}), (Rect{0, 0, 640, 480}));
    // Screen frames are measured upwards from the primary's bottom edge, at root y 200 + 480 =
    // 680. The left monitor ends at 400, which is 680 - 400 = 280 above it, and starts 640 to the
    // left.
    EXPECT_EQ(space.screenFrameFromRoot({0, 0, 640, 400}), (Rect{-640, 280, 640, 400}));
    EXPECT_EQ(GlobalSpace({}).windowFrameFromRoot({5, 6, 7, 8}), (Rect{5, 6, 7, 8}));
}

TEST(VisibleArea, CutsOffTheStrutsThatReachIntoTheMonitor)
{
    const double width = 1280;
    const double height = 1024;
    // The twelve values are the widths at the left, right, top and bottom edge, then a start and
    // an end for each: here 30 pixels at the top, from x 0 to 639 inclusive. The four-value form
    // has no extents and spans whole edges.
    const Strut top = *Strut::fromPartial(std::vector<std::uint32_t>{0, 0, 30, 0, 0, 0, 0, 0, 0, 639, 0, 0});
    const Strut left = *Strut::fromFull(std::vector<std::uint32_t>{50, 0, 0, 0}, width, height);
    const Rect leftMonitor{0, 0, 640, 1024};
    const Rect rightMonitor{640, 0, 640, 1024};

    // 50 come off the left and 30 off the top: 640 - 50 = 590 and 1024 - 30 = 994.
    EXPECT_EQ(visibleArea(leftMonitor, std::vector<Strut>{top, left}, width, height, std::nullopt),
              (Rect{50, 30, 590, 994}));
    // The top strip spans only the left monitor.
    EXPECT_EQ(visibleArea(rightMonitor, std::vector<Strut>{top, left}, width, height, std::nullopt), rightMonitor);
    EXPECT_EQ(visibleArea(rightMonitor, {}, width, height, Rect{0, 0, 1280, 1000}), (Rect{640, 0, 640, 1000}));
    // A work area beside the monitor says nothing about it.
    EXPECT_EQ(visibleArea(rightMonitor, {}, width, height, Rect{0, 0, 600, 1000}), rightMonitor);
    EXPECT_FALSE(Strut::fromPartial(std::vector<std::uint32_t>{0, 0, 30, 0}).has_value());
}

using Kind = DesktopChange::Kind;

TEST(DesktopChanges, TellLaunchesWindowsAndTerminationsApart)
{
    // Process 10 keeps window 1 and exchanges 2 for 4, process 20 loses its sole window, and
    // process 30 is new.
    const std::vector<TrackedWindow> before{{1, 10, false}, {2, 10, false}, {3, 20, false}};
    const std::vector<TrackedWindow> after{{1, 10, false}, {4, 10, false}, {5, 30, false}};

    // The comparison includes the order: the launch comes first and the termination last, after
    // the loss of the process's window. Window 5 is not reported as created, because the launch of
    // 30 stands for it.
    const std::vector<DesktopChange> expected{
        {Kind::applicationLaunched, 30, XCB_WINDOW_NONE},
        {Kind::windowCreated, 10, 4},
        {Kind::windowDestroyed, 10, 2},
        {Kind::windowDestroyed, 20, 3},
        {Kind::applicationTerminated, 20, XCB_WINDOW_NONE},
    };
    EXPECT_EQ(desktopChanges(before, after), expected);
    EXPECT_TRUE(desktopChanges(after, after).empty());
}

TEST(DesktopChanges, HideAnApplicationWhenItsLastShownWindowIsMinimised)
{
    const std::vector<TrackedWindow> shown{{1, 10, false}, {2, 10, false}};
    const std::vector<TrackedWindow> oneHidden{{1, 10, true}, {2, 10, false}};
    const std::vector<TrackedWindow> allHidden{{1, 10, true}, {2, 10, true}};

    EXPECT_EQ(desktopChanges(shown, oneHidden), (std::vector<DesktopChange>{{Kind::windowMiniaturized, 10, 1}}));
    EXPECT_EQ(desktopChanges(oneHidden, allHidden),
              (std::vector<DesktopChange>{{Kind::windowMiniaturized, 10, 2},
                                          {Kind::applicationHidden, 10, XCB_WINDOW_NONE}}));
    EXPECT_EQ(desktopChanges(allHidden, oneHidden),
              (std::vector<DesktopChange>{{Kind::windowDeminiaturized, 10, 2},
                                          {Kind::applicationUnhidden, 10, XCB_WINDOW_NONE}}));
    // A process whose first window comes in hidden is launched, not unhidden.
    EXPECT_EQ(desktopChanges({}, allHidden),
              (std::vector<DesktopChange>{{Kind::applicationLaunched, 10, XCB_WINDOW_NONE}}));
}

TEST(KeyRepeatFilter, CountsOnlyPressesOfAKeyThatWasUp)
{
    KeyRepeatFilter filter;
    EXPECT_TRUE(filter.press(15, 1000));
    // Plain auto-repeat: a release and a press with the same time stamp.
    filter.release(15, 1660);
    EXPECT_FALSE(filter.press(15, 1660));
    // Detectable auto-repeat: presses without releases.
    EXPECT_FALSE(filter.press(15, 1700));
    // The release at 1750 and the press at 1800 differ in time, so the key really went up and the
    // press counts. Key 16 is tracked separately and counts although 15 is down.
    filter.release(15, 1750);
    EXPECT_TRUE(filter.press(15, 1800));
    EXPECT_TRUE(filter.press(16, 1800));
}

TEST(HotKeyModifiers, MapTheFourCarbonModifiersAndRefuseOthers)
{
    EXPECT_EQ(x11Modifiers(4096 + 2048), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    EXPECT_EQ(x11Modifiers(256 + 512), XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT);
    // No modifiers is a valid answer of 0, distinct from the nullopt of a refusal. One unsupported
    // bit is enough to refuse the whole combination, even beside a supported one.
    EXPECT_EQ(x11Modifiers(0), 0);
    EXPECT_FALSE(x11Modifiers(1024).has_value());  // Caps Lock
    EXPECT_FALSE(x11Modifiers(4096 | 1).has_value());
}

} // namespace
} // namespace corvella::x11
