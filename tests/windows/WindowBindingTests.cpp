// Binding visible windows to their Accessibility elements, and placing a
// bound window, on the simulated desktop.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CapturedLog.h"
#include "DesktopFixture.h"
#include "windows/Logging.h"
#include "windows/TerminalWindows.h"

namespace corvella::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Binding = DesktopTest;

// The list frame is off by 40, 30 and 25 points, each beyond the twelve that frame matching
// allows, so only the window number can join this entry to its element.
TEST_F(Binding, BindsByWindowNumberWhateverTheFrames)
{
    const auto pid = addApp("org.alacritty");
    const auto number = desktop->addWindow(
        {.pid = pid, .frame = {100, 100, 800, 600}, .title = "shell", .listDelta = {40, -30, 25, 0}});
    const VisibleWindow visible = visibleWindow(number);

    const auto bound = TerminalWindows::accessible(services, {visible});

    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].window, visible);
    EXPECT_EQ(bound[0].element, desktop->windowElement(number));
    EXPECT_EQ(bound[0].title, "shell");
    EXPECT_FALSE(bound[0].isFocused);
}

// The limit is inclusive and applies to each of the four numbers on its own. The near window is
// off by exactly 12 in all of them and binds; the far one is off by 12.5 in width alone and leaves
// no entry in the result.
TEST_F(Binding, BindsByFrameWithinTwelvePointsWhenTheNumberIsUnknown)
{
    const auto pid = addApp("org.alacritty");
    const auto near = desktop->addWindow({.pid = pid,
                                          .frame = {0, 0, 800, 600},
                                          .reportsWindowNumber = false,
                                          .listDelta = {12, -12, 12, -12}});
    const auto far = desktop->addWindow({.pid = pid,
                                         .frame = {900, 0, 800, 600},
                                         .reportsWindowNumber = false,
                                         .listDelta = {0, 0, 12.5, 0}});

    const auto bound = TerminalWindows::accessible(services, {visibleWindow(near), visibleWindow(far)});

    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].window.id, near);
    EXPECT_EQ(bound[0].element, desktop->windowElement(near));
}

// Both elements have the same frame and give no number, so nothing ties the entry to its own
// element. The result then carries the id of one window with the element of the other: after a
// frame match the two need not belong together.
TEST_F(Binding, FrameTieGoesToTheFocusedElement)
{
    const auto pid = addApp("org.alacritty");
    const Rect frame{0, 0, 800, 600};
    const auto focused = desktop->addWindow({.pid = pid, .frame = frame, .reportsWindowNumber = false});
    // Added last, so it comes first in "AXWindows".
    const auto other = desktop->addWindow({.pid = pid, .frame = frame, .reportsWindowNumber = false});
    // Only this call tells the two elements apart. A match that simply took the first candidate in
    // the list would fail the element check below.
    desktop->setFocusedWindow(focused);

    const auto bound = TerminalWindows::accessible(services, {visibleWindow(other)});

    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].window.id, other);
    EXPECT_EQ(bound[0].element, desktop->windowElement(focused));
    EXPECT_TRUE(bound[0].isFocused);
}

// Elements are claimed by number before any frames are compared. Both elements here have the same
// frame, so without that order the unnumbered window could take the numbered element.
TEST_F(Binding, NumberedElementIsNotReusedForFrameMatching)
{
    const auto pid = addApp("org.alacritty");
    const Rect frame{0, 0, 800, 600};
    const auto numbered = desktop->addWindow({.pid = pid, .frame = frame});
    const auto unnumbered = desktop->addWindow({.pid = pid, .frame = frame, .reportsWindowNumber = false});

    // The unnumbered window is passed first to show that input order decides neither who claims an
    // element nor the order of the result.
    const auto bound = TerminalWindows::accessible(services, {visibleWindow(unnumbered), visibleWindow(numbered)});

    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(bound[0].window.id, numbered);  // bindings by number come first
    EXPECT_EQ(bound[0].element, desktop->windowElement(numbered));
    EXPECT_EQ(bound[1].window.id, unnumbered);
    EXPECT_EQ(bound[1].element, desktop->windowElement(unnumbered));
}

// How an element's attributes read, and whether its window is bound.
struct CandidateCase {
    const char* name;
    SimWindowSpec spec;
    // Takes precedence over the value in the spec, so a row can pair a disqualifying value with a
    // read that never delivers it.
    std::optional<std::string> failingRead;  // an attribute whose read fails
    bool bound;
};

SimWindowSpec windowSpec() { return SimWindowSpec{.frame = {0, 0, 800, 600}}; }

SimWindowSpec withSubrole(std::optional<std::string> subrole)
{
    auto spec = windowSpec();
    spec.subrole = std::move(subrole);
    return spec;
}

// Lets a table row alter a field inside an expression. The callable gets the spec by reference and
// must change it in place; what it returns is ignored.
template <typename Change>
SimWindowSpec changed(Change change)
{
    auto spec = windowSpec();
    change(spec);
    return spec;
}

class CandidateFilter : public DesktopTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(CandidateFilter, KeepsOnlyTileableElements)
{
    const CandidateCase& candidate = GetParam();
    auto spec = candidate.spec;
    spec.pid = addApp("org.alacritty");
    const auto number = desktop->addWindow(spec);
    if (candidate.failingRead) {
        // Has to follow addWindow, which gives out the number. The read then answers with an error
        // and no value, whatever the spec says.
        desktop->setWindowReadResult(number, *candidate.failingRead, AXAttributeResult{AXError::failure, {}});
    }

    const auto bound = TerminalWindows::accessible(services, {visibleWindow(number)});

    EXPECT_EQ(bound.size(), candidate.bound ? 1u : 0u);
}

// Failed reads do not all count alike. An unreadable subrole, minimised flag or title leaves the
// window bound, even where the spec holds AXDialog or minimized = true, which drop the window when
// they can be read. An unreadable position or size drops it, as there is no frame to work from.
// The fixedSize row leaves the resizable flag alone but has minimum and maximum both at 800 by
// 600, which is enough to drop the window.
INSTANTIATE_TEST_SUITE_P(
    Elements, CandidateFilter,
    ::testing::Values(
        CandidateCase{"standard", windowSpec(), std::nullopt, true},
        CandidateCase{"dialog", withSubrole("AXDialog"), std::nullopt, false},
        CandidateCase{"floatingPanel", withSubrole("AXFloatingWindow"), std::nullopt, false},
        CandidateCase{"noSubrole", withSubrole(std::nullopt), std::nullopt, true},
        CandidateCase{"unreadableSubrole", withSubrole("AXDialog"), "AXSubrole", true},
        CandidateCase{"minimised", changed([](auto& s) { s.minimized = true; }), std::nullopt, false},
        CandidateCase{"unreadableMinimised", changed([](auto& s) { s.minimized = true; }), "AXMinimized", true},
        CandidateCase{"fullScreen", changed([](auto& s) { s.fullScreen = true; }), std::nullopt, false},
        CandidateCase{"notMovable", changed([](auto& s) { s.movable = false; }), std::nullopt, false},
        CandidateCase{"notResizable", changed([](auto& s) { s.resizable = false; }), std::nullopt, false},
        CandidateCase{"fixedSize",
                      changed([](auto& s) { s.sizeRules = {.minimum = {800, 600}, .maximum = Size{800, 600}}; }),
                      std::nullopt, false},
        CandidateCase{"unreadablePosition", windowSpec(), "AXPosition", false},
        CandidateCase{"unreadableSize", windowSpec(), "AXSize", false},
        CandidateCase{"unreadableTitle", windowSpec(), "AXTitle", true}),
    CaseName{});

// Which of the three focus signals an element gives, and the flag it gets.
struct FocusCase {
    const char* name;
    bool focusedWindow;        // the application's main and focused window
    // When false, the element can be bound only by its frame, and its number cannot serve to
    // recognise it as the focused window.
    bool reportsWindowNumber;
    std::optional<std::string> failingRead;
    bool isFocused;
};

class FocusFlag : public DesktopTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusFlag, ComesFromMainOrFocusedWindow)
{
    const FocusCase& focus = GetParam();
    const auto pid = addApp("org.alacritty");
    const auto number = desktop->addWindow(
        {.pid = pid, .frame = {0, 0, 800, 600}, .reportsWindowNumber = focus.reportsWindowNumber});
    addWindow(pid, {900, 0, 800, 600});
    if (focus.focusedWindow) {
        desktop->setFocusedWindow(number);
    }
    if (focus.failingRead) {
        desktop->setWindowReadResult(number, *focus.failingRead, AXAttributeResult{AXError::cannotComplete, {}});
    }

    const auto bound = TerminalWindows::accessible(services, {visibleWindow(number)});

    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].isFocused, focus.isFocused);
}

// focusedWithoutMain blocks AXMain, so the flag must come from the application's focused window;
// the next row also takes away the number, so that window must be recognised without it.
// unreadableMainAlone is the counterpart: a failed AXMain read with no focused window set does not
// count as focus.
INSTANTIATE_TEST_SUITE_P(
    Signals, FocusFlag,
    ::testing::Values(FocusCase{"notFocused", false, true, std::nullopt, false},
                      FocusCase{"main", true, true, std::nullopt, true},
                      FocusCase{"focusedWithoutMain", true, true, "AXMain", true},
                      FocusCase{"focusedWithoutMainOrNumber", true, false, "AXMain", true},
                      FocusCase{"unreadableMainAlone", false, true, "AXMain", false}),
    CaseName{});

// How "AXWindows" of the application element reads.
struct WindowListReadCase {
    const char* name;
    AXAttributeResult result;
};

class UnavailableWindows : public DesktopTest, public ::testing::WithParamInterface<WindowListReadCase> {};

TEST_P(UnavailableWindows, GiveNoWindowsAndOneDebugLine)
{
    CapturedLog log;
    const auto pid = addApp("org.alacritty");
    const auto number = addWindow(pid, {0, 0, 800, 600});
    // Only the list read is replaced. The application and its window stay in place, so the empty
    // result comes from this read alone.
    desktop->setApplicationReadResult(pid, "AXWindows", GetParam().result);

    EXPECT_THAT(TerminalWindows::accessible(services, {visibleWindow(number)}), IsEmpty());
    EXPECT_THAT(log.texts(QtDebugMsg, "windows"), ElementsAre("AXWindows unavailable for pid " + std::to_string(pid)));
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UnavailableWindows,
    ::testing::Values(WindowListReadCase{"failed", {AXError::failure, {}}},
                      WindowListReadCase{"noValue", {AXError::success, std::nullopt}},
                      WindowListReadCase{"notAList", {AXError::success, AXValue{std::string("windows")}}}),
    CaseName{});

TEST_F(Binding, UnresponsiveApplicationCostsOneTimeOutAndOneLine)
{
    CapturedLog log;
    const auto stuck = desktop->addApplication({.bundleIdentifier = "org.alacritty", .unresponsive = true});
    const auto stuckWindow = addWindow(stuck, {0, 0, 800, 600});
    const auto responsive = addApp("net.kovidgoyal.kitty");
    const auto responsiveWindow = addWindow(responsive, {900, 0, 800, 600});
    const auto start = clock.now();

    // The stuck window is passed first, so that giving up after one application's failure would
    // lose the responsive window and fail the test.
    const auto bound =
        TerminalWindows::accessible(services, {visibleWindow(stuckWindow), visibleWindow(responsiveWindow)});

    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].window.id, responsiveWindow);
    // Only the "AXWindows" read waited, and for the short time-out.
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(350));
    EXPECT_THAT(log.texts(QtDebugMsg, "windows"),
                ElementsAre("AXWindows unavailable for pid " + std::to_string(stuck)));
    EXPECT_EQ(log.lines().size(), 1u);
}

// SetUp binds one window at (100, 100, 800, 600), and the tests call place on that binding. Write
// failures or a closed window set up afterwards therefore meet an element that was bound before
// the trouble began.
class Placement : public DesktopTest {
protected:
    void SetUp() override
    {
        pid = addApp("org.alacritty");
        number = addWindow(pid, {100, 100, 800, 600});
        const auto bound = TerminalWindows::accessible(services, {visibleWindow(number)});
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test
        // dereferences an empty window.
        ASSERT_EQ(bound.size(), 1u);
        window.emplace(bound[0]);
        // Drops the calls made by binding; otherwise the check for an empty log in
        // WithinTwoPointsSendsNothing would see them.
        desktop->clearCallLog();
    }

    std::int32_t pid = 0;
    std::uint32_t number = 0;
    std::optional<TerminalWindow> window;
};

// Two points is inclusive: the first and last targets are off by exactly 2 in each of the four
// numbers, while 802.01 against a width of 800 is out. The answer is true without a single call,
// since a window already there counts as placed.
TEST_F(Placement, WithinTwoPointsSendsNothing)
{
    for (const Rect target : {Rect{102, 98, 802, 598}, Rect{100, 100, 800, 600}, Rect{98, 102, 798, 602}}) {
        EXPECT_TRUE(window->place(*platform.accessibility, target, workerLog()));
    }
    EXPECT_THAT(desktop->callLog(), IsEmpty());
    EXPECT_FALSE(window->isAlreadyIn({100, 100, 802.01, 600}, TerminalWindow::placementTolerance));
}

// The second pair repeats the first, which is what lets one refused write of either kind pass
// without failing the placement.
TEST_F(Placement, WritesPositionSizePositionSize)
{
    const Rect target{8, 33, 1268, 1399};

    EXPECT_TRUE(window->place(*platform.accessibility, target, workerLog()));

    const AXValue position = Point{8, 33};
    const AXValue size = Size{1268, 1399};
    const auto writes = desktop->writesTo(number);
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[0].name, "AXPosition");
    EXPECT_EQ(writes[0].value, position);
    EXPECT_EQ(writes[1].name, "AXSize");
    EXPECT_EQ(writes[1].value, size);
    EXPECT_EQ(writes[2].name, "AXPosition");
    EXPECT_EQ(writes[3].name, "AXSize");
    EXPECT_EQ(desktop->window(number).frame, target);
}

// Which writes fail, what place answers and what it logs.
struct PlacementCase {
    const char* name;
    const char* attribute;
    AXError code;
    // Unset, the writes go on failing; 1 fails only the first, so the repeat goes through.
    std::optional<std::size_t> times;
    bool placed;
    const char* codes;  // the logged codes, or null when nothing is logged
};

class PlacementResult : public Placement, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementResult, NeedsThePositionAndOneSize)
{
    const PlacementCase& placement = GetParam();
    CapturedLog log;
    desktop->failWindowWrites(number, placement.attribute, placement.code, placement.times);

    // The target is well over two points from the bound frame. Any closer, place would answer true
    // without writing and no fault would be hit.
    EXPECT_EQ(window->place(*platform.accessibility, {0, 25, 1280, 700}, workerLog()), placement.placed);

    if (placement.codes == nullptr) {
        EXPECT_THAT(log.lines(), IsEmpty());
    } else {
        const std::string line =
            "AX placement partial failure for window " + std::to_string(number) + ": " + placement.codes;
        EXPECT_THAT(log.texts(QtDebugMsg, "worker"), ElementsAre(line));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Each code in a log line is the numeric value of the AXError given to the failing write, and 0
// marks one that succeeded. When the size is refused both resize codes are -25205 and pos is 0;
// when the position is refused only pos has a code, -25204.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlacementResult,
    ::testing::Values(
        PlacementCase{"firstPositionWrite", "AXPosition", AXError::cannotComplete, 1, true, nullptr},
        PlacementCase{"firstSizeWrite", "AXSize", AXError::attributeUnsupported, 1, true, nullptr},
        PlacementCase{"bothSizeWrites", "AXSize", AXError::attributeUnsupported, std::nullopt, false,
                      "resize1=-25205 pos=0 resize2=-25205"},
        PlacementCase{"bothPositionWrites", "AXPosition", AXError::cannotComplete, std::nullopt, false,
                      "resize1=0 pos=-25204 resize2=0"}),
    CaseName{});

// All three codes appear, so a failing first write does not end the sequence early. The binding
// still knows the number for the message although the window is gone.
TEST_F(Placement, WindowClosedSinceBindingFailsWithItsCodes)
{
    CapturedLog log;
    desktop->removeWindow(number);

    EXPECT_FALSE(window->place(*platform.accessibility, {0, 25, 1280, 700}, workerLog()));
    const std::string line = "AX placement partial failure for window " + std::to_string(number)
                             + ": resize1=-25202 pos=-25202 resize2=-25202";
    EXPECT_THAT(log.texts(QtDebugMsg, "worker"), ElementsAre(line));
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace corvella::testing
