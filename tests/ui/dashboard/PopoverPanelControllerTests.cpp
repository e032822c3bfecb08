/*
 * Tests the popover's life on a simulated desktop: where it opens, how it resizes, and what closes
 * it. Opening, closing and the settings shortcut are reported through callbacks, which the fixture
 * writes into one list so that their order can be compared. Presses outside and the taken keys
 * only queue their effect, so processEvents() has to run before the result shows, while direct
 * calls of open() and close() act at once. The key table at the end of the keyboard tests checks
 * the filter alone, without a panel.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/DesignTestSupport.h"
#include "platform/sim/SimulatedPlatform.h"
#include "state/CorvellaStore.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/FloatingPopoverPanel.h"
#include "ui/dashboard/PopoverKeyFilter.h"
#include "ui/dashboard/PopoverPanelController.h"
#include "ui/dashboard/PopoverPlacement.h"

namespace corvella {
namespace {

// The status item in the top bar, 300 points from the left.
constexpr Rect trayIcon{300, 0, 24, 24};

// Takes the area from the real screen object, so the expected places hold for whatever screen size
// the test platform reports.
Rect availableArea()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {double(area.x()), double(area.y()), double(area.width()), double(area.height())};
}

// Cuts fractions off instead of rounding.
QSize sizeOf(Size size) { return {int(size.width), int(size.height)}; }

// Sends the press directly to the receiver, so no window needs the real keyboard focus.
void press(QWidget& receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&receiver, &event);
}

// Fixture with a fresh store, desktop and closed popover for each test.
class PopoverPanelControllerTest : public ::testing::Test {
protected:
    // The callbacks are set in the body, when `events` already exists. A test may replace them or
    // set them to null.
    PopoverPanelControllerTest()
    {
        popover.onOpen = [this] { events.push_back("open"); };
        popover.onClose = [this] { events.push_back("close"); };
        popover.onOpenSettingsShortcut = [this] { events.push_back("settings"); };
    }

    // A widget of the dashboard that has the keyboard.
    QWidget& focused() const { return popover.dashboard().footer(); }

    // Members are initialised in the order they are declared: animations go off before any panel
    // exists, and the popover comes after the store, the platform and the flag it is given.
    test::AnimationsOff animationsOff;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    CorvellaStore store;
    bool compositorRunning = false;
    // The compositor question is a function that reads the flag when asked, not a copy of its
    // value.
    PopoverPanelController popover{store, *platform.outsidePressMonitor, [this] { return compositorRunning; }};
    std::vector<std::string> events;
};

TEST_F(PopoverPanelControllerTest, StartsClosedAtTheLargestSizeOfTheStoresMode)
{
    store.setViewMode(PopoverViewMode::bento);
    store.setShowStudioDrawer(true);
    // The fixture's popover was built before the store was changed, so a new one is needed to see
    // which size is taken at the start.
    const PopoverPanelController fresh(store, *platform.outsidePressMonitor, [] { return false; });

    EXPECT_FALSE(fresh.isOpen());
    EXPECT_FALSE(fresh.panel().isVisible());
    EXPECT_EQ(fresh.panel().size(), QSize(728, 678));
}

TEST_F(PopoverPanelControllerTest, OpenShowsThePanelMarksItOpenThenCallsOnOpen)
{
    bool openWhenCalled = false;
    // Records the state from inside the callback; checking after open() would not show whether the
    // panel was already visible when onOpen ran.
    popover.onOpen = [this, &openWhenCalled] { openWhenCalled = popover.isOpen() && popover.panel().isVisible(); };

    popover.open(trayIcon, PopoverViewMode::compact, false);

    EXPECT_TRUE(openWhenCalled);
    EXPECT_DOUBLE_EQ(popover.panel().windowOpacity(), 1) << "animations are off";
}

TEST_F(PopoverPanelControllerTest, CloseHidesAndCallsOnCloseOnlyWhenOpen)
{
    // Three closes surround one open, and only the one that finds the panel open may report
    // itself.
    popover.close();
    popover.open(std::nullopt, PopoverViewMode::compact, false);
    popover.close();
    popover.close();

    EXPECT_FALSE(popover.isOpen());
    EXPECT_FALSE(popover.panel().isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(PopoverPanelControllerTest, UnsetCallbacksAreSkipped)
{
    // Calling an empty std::function throws, so the controller has to check each callback before
    // using it.
    popover.onOpen = nullptr;
    popover.onClose = nullptr;

    popover.open(std::nullopt, PopoverViewMode::compact, false);
    popover.resizeKeepingTopRightPinned(PopoverViewMode::bento, true);
    popover.close();

    EXPECT_FALSE(popover.isOpen());
}

TEST_F(PopoverPanelControllerTest, OpensCentredSixPointsUnderTheAnchorSizedForItsScreen)
{
    popover.open(trayIcon, PopoverViewMode::compact, false);

    const QRect frame = popover.panel().geometry();
    EXPECT_EQ(frame.size(), sizeOf(PopoverPlacement::targetSize(PopoverViewMode::compact, false, availableArea())));
    // The icon ends at 24, and 6 points below that is 30. Its centre is 300 + 24 / 2 = 312, which
    // the panel's centre has to match.
    EXPECT_EQ(frame.top(), 30);
    EXPECT_EQ(frame.x() + frame.width() / 2, 312);
    EXPECT_EQ(popover.dashboard().geometry(), popover.panel().rect());
}

TEST_F(PopoverPanelControllerTest, WithoutAnAnchorItOpensAtTheTopRightOfThePrimaryScreen)
{
    // An anchor without area counts as no anchor at all.
    popover.open(Rect{}, PopoverViewMode::compact, false);

    const Rect area = availableArea();
    const QRect frame = popover.panel().geometry();
    // The right edge is computed as x plus width because QRect::right() is one less than that for
    // historical reasons.
    EXPECT_EQ(frame.x() + frame.width(), int(area.maxX()) - 10);
    EXPECT_EQ(frame.top(), int(area.minY()) + 6);
}

TEST_F(PopoverPanelControllerTest, ResizingKeepsTheTopEdgeAndStaysInsideTheScreen)
{
    popover.resizeKeepingTopRightPinned(PopoverViewMode::bento, false);
    // 436 by 584 is the size for the fixture's untouched store, so the request for the bento mode
    // left no trace on the closed panel.
    EXPECT_EQ(popover.panel().size(), QSize(436, 584)) << "a closed panel keeps its size";

    popover.open(trayIcon, PopoverViewMode::compact, false);
    const QRect before = popover.panel().geometry();
    popover.resizeKeepingTopRightPinned(PopoverViewMode::bento, false);

    const QRect after = popover.panel().geometry();
    const Rect area = availableArea();
    EXPECT_EQ(after.size(), sizeOf(PopoverPlacement::targetSize(PopoverViewMode::bento, false, area)));
    EXPECT_EQ(after.top(), before.top());
    // A wider panel may have to move sideways to fit, so the check asks for 10 points of room on
    // both sides and leaves the exact position open.
    EXPECT_GE(after.x(), int(area.minX()) + 10);
    EXPECT_LE(after.x() + after.width(), int(area.maxX()) - 10);
    EXPECT_EQ(popover.dashboard().size(), after.size());
}

TEST_F(PopoverPanelControllerTest, AResizeToTheSizeItHasWithinAPointChangesNothing)
{
    popover.open(trayIcon, PopoverViewMode::compact, false);
    // Moves the panel away from where opening put it. A resize that placed it again would undo
    // these 3 points, so an unchanged frame proves that nothing was done.
    popover.panel().move(popover.panel().x() + 3, popover.panel().y());
    const QRect moved = popover.panel().geometry();

    popover.resizeKeepingTopRightPinned(PopoverViewMode::compact, false);

    EXPECT_EQ(popover.panel().geometry(), moved);
}

TEST_F(PopoverPanelControllerTest, APressOutsideClosesJustAfterButOneOnTheTrayIconDoesNot)
{
    popover.open(trayIcon, PopoverViewMode::compact, false);

    // The simulated press carries no position, so the cursor has to be placed before it. The icon
    // spans 300 to 324 and 0 to 24, which puts (310, 10) on it.
    QCursor::setPos(310, 10);
    desktop->postOutsidePress();
    QCoreApplication::processEvents();
    EXPECT_TRUE(popover.isOpen()) << "the icon's own click toggles the panel";

    QCursor::setPos(600, 400);
    desktop->postOutsidePress();
    EXPECT_TRUE(popover.isOpen()) << "the close is queued";
    QCoreApplication::processEvents();
    EXPECT_FALSE(popover.isOpen());

    // A press that arrives when the panel is already closed must not report a second close.
    desktop->postOutsidePress();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

TEST_F(PopoverPanelControllerTest, EscapeClosesAndCtrlCommaClosesThenOpensTheSettings)
{
    popover.open(trayIcon, PopoverViewMode::compact, false);
    press(focused(), Qt::Key_Escape);
    // The key's own handling has to end before the panel is hidden, so the close waits for the
    // event loop.
    EXPECT_TRUE(popover.isOpen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(popover.isOpen());

    popover.open(trayIcon, PopoverViewMode::compact, false);
    press(focused(), Qt::Key_Comma, Qt::ControlModifier);
    QCoreApplication::processEvents();

    // Ctrl and comma closes first and opens the settings second, so the popover is gone by the
    // time onOpenSettingsShortcut runs.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open", "close", "settings"}));
}

TEST_F(PopoverPanelControllerTest, OtherKeysReachTheDashboardAndNoKeyActsOnceClosed)
{
    popover.open(trayIcon, PopoverViewMode::compact, false);
    // One modifier too many is enough for the shortcut not to match.
    press(focused(), Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier);
    press(focused(), Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_TRUE(popover.isOpen());

    popover.close();
    // The footer still receives these presses, but with the panel closed they must neither close
    // it again nor open the settings.
    press(focused(), Qt::Key_Escape);
    press(focused(), Qt::Key_Comma, Qt::ControlModifier);
    QCoreApplication::processEvents();

    EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
}

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    PopoverKeyFilter::Action expected;
};

TEST(PopoverKeys, OnlyEscapeAndExactlyControlCommaAreTaken)
{
    using Action = PopoverKeyFilter::Action;
    // Escape closes with or without Shift, while the comma needs Control and nothing else; even
    // the keypad modifier makes it pass.
    const KeyCase cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, Action::close},
        {Qt::Key_Escape, Qt::ShiftModifier, Action::close},
        {Qt::Key_Comma, Qt::ControlModifier, Action::openSettings},
        {Qt::Key_Comma, Qt::NoModifier, Action::pass},
        {Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier, Action::pass},
        {Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier, Action::pass},
        {Qt::Key_Comma, Qt::MetaModifier, Action::pass},
        {Qt::Key_Comma, Qt::ControlModifier | Qt::KeypadModifier, Action::pass},
        // Caps Lock shows only in X's native modifiers: its cases run on X
        // (tests/ui/x11).
        {Qt::Key_Period, Qt::ControlModifier, Action::pass},
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(PopoverKeyFilter::action(event), c.expected) << c.key << " " << c.modifiers.toInt();
    }
}

TEST_F(PopoverPanelControllerTest, ThePanelIsAManagedToolWindowWithRoundedCornersWithoutACompositor)
{
    const FloatingPopoverPanel& panel = popover.panel();
    const Qt::WindowFlags flags = panel.windowFlags();
    // Qt::Tool shares bits with other window types, so the type is cut out with the mask and
    // compared whole instead of being tested as a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // The window manager has to keep handling the window and be able to give it focus, or the
    // keyboard shortcuts would not reach it.
    EXPECT_FALSE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel.testAttribute(Qt::WA_AlwaysShowToolTips));

    popover.open(trayIcon, PopoverViewMode::compact, false);
    ASSERT_TRUE(panel.isMasked());
    // Without a compositor the corners are cut by a window mask: (1, 1) falls in the rounding,
    // while (14, 1) on the same row is already part of the panel.
    EXPECT_FALSE(panel.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(panel.mask().contains(QPoint(14, 1)));

    popover.resizeKeepingTopRightPinned(PopoverViewMode::bento, false);
    const QRect corner(panel.width() - 2, panel.height() - 2, 1, 1);
    EXPECT_FALSE(panel.mask().intersects(corner)) << "the mask follows the size";
}

TEST_F(PopoverPanelControllerTest, WithACompositorAndAnimationsItFadesIn)
{
    // Set before the new controller is built, so it counts whether the controller asks at
    // construction or on opening.
    compositorRunning = true;
    PopoverPanelController translucent(store, *platform.outsidePressMonitor, [this] { return compositorRunning; });
    // The fixture has switched animations off, and without them the panel would be at full opacity
    // at once.
    Motion::setAnimationsEnabled(true);

    translucent.open(trayIcon, PopoverViewMode::compact, false);

    EXPECT_FALSE(translucent.panel().isMasked());
    // No events have run since open(), so the fade has started but cannot have finished.
    EXPECT_LT(translucent.panel().windowOpacity(), 1);
}

} // namespace
} // namespace corvella
