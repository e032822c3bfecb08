// The HUD toast and the slot badges read back from a real X server: what the
// screen shows around their rounded corners, and in their first frame,
// before the application has painted anything.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ChildProcess.h"
#include "X11QtApplication.h"
#include "platform/VirtualClock.h"
#include "ui/DesignTestSupport.h"
#include "ui/NativeWindows.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/SpatialHUDView.h"
#include "ui/design/SpatialOverlayController.h"

namespace corvella {
namespace {

using x11::testing::ChildProcess;
using x11::testing::waitUntil;
using x11::testing::X11Probe;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t red = 0xFF0000;

auto* const overlaySession = x11::testing::addX11QtApplication<QApplication>();

// The one screen as Qt sees it, so the panels land where the test reads.
class QtScreenList final : public Screens {
public:
    std::vector<Screen> currentScreens() override
    {
        const QScreen& screen = *QGuiApplication::primaryScreen();
        const Rect frame{0, 0, double(screen.geometry().width()), double(screen.geometry().height())};
        return {Screen{.displayNumber = 1, .name = "Xvfb", .connectorName = screen.name().toStdString(),
                       .frame = frame, .visibleFrame = frame}};
    }
};

bool compositorRunning() { return NativeWindows::forApplication().compositorRunning(); }

::testing::AssertionResult sameColor(std::uint32_t actual, std::uint32_t expected)
{
    return test::colorNear(QColor::fromRgb(actual), QColor::fromRgb(expected));
}

class OverlayOnX11 : public ::testing::Test {
protected:
    X11Probe& probe() { return overlaySession->session->probe(); }

    Rect screenFrame() { return screens.currentScreens().front().frame; }

    DisplayInfo display()
    {
        const Screen screen = screens.currentScreens().front();
        return DisplayInfo{.id = 1, .name = screen.name, .frame = screen.frame, .visibleFrame = screen.visibleFrame,
                           .isPrimary = true};
    }

    // Runs Qt's event loop, painting included, until the condition holds.
    static bool pumpUntil(const std::function<bool()>& condition)
    {
        return waitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    // Sends Qt's queued requests (the map among them) and waits until the
    // server has carried them out, without running Qt's event loop: nothing
    // Qt paints can have arrived.
    static void flushWithoutPainting()
    {
        xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // What the screen shows at `offset` from the top-left corner of `area`.
    std::uint32_t shownAt(const QRect& area, QPoint offset)
    {
        return probe().screenPixel(area.x() + offset.x(), area.y() + offset.y());
    }

    // Flashes one badge over a window filled with `beneath` and has the
    // server map it, without letting Qt paint it.
    PassiveOverlayPanel& mapBadgeOver(std::uint32_t beneath)
    {
        const Rect frame = screenFrame();
        probe().openFilledWindow(0, 0, std::uint16_t(frame.width), std::uint16_t(frame.height), beneath);
        overlay.flashSlotBadges({SlotSnapshot{.id = 7, .slotNumber = 2, .bundleID = "org.example.app",
                                              .actualFrame = {100, 50, 800, 600}}},
                                frame);
        flushWithoutPainting();
        return *overlay.badgePanels().front();
    }

    // What the panel draws at `point` of its content, as 0xRRGGBB.
    static std::uint32_t drawnAt(PassiveOverlayPanel& panel, QPoint point)
    {
        return panel.grab().toImage().pixel(point + QPoint(panel.margin(), panel.margin())) & 0xFFFFFFu;
    }

    test::AnimationsOff animationsOff;
    VirtualClock clock;
    QtScreenList screens;
    SpatialOverlayController overlay{clock, screens, &compositorRunning};
};

TEST_F(OverlayOnX11, WithoutACompositorTheWindowBeneathShowsRightOutsideAToastsRoundedCorners)
{
    ASSERT_FALSE(compositorRunning());
    const Rect frame = screenFrame();
    probe().openFilledWindow(0, 0, std::uint16_t(frame.width), std::uint16_t(frame.height), white);
    overlay.showHUD({.title = "Tiled 4 panes", .subtitle = "Adaptive Grid", .accent = HUDAccentKind::emerald},
                    display());
    const QRect toast = overlay.hudPanel()->contentGeometry();
    ASSERT_TRUE(pumpUntil([&] { return shownAt(toast, {toast.width() / 2, toast.height() / 2}) != white; }));

    const QPainterPath outline =
        ContinuousCorners::roundedRect(QRectF(QPointF(), QSizeF(toast.size())), SpatialHUDView::cornerRadius);
    constexpr int cornerSide = 24;
    int outside = 0;
    for (const QPoint corner : {QPoint(0, 0), QPoint(toast.width() - cornerSide, 0),
                                QPoint(0, toast.height() - cornerSide),
                                QPoint(toast.width() - cornerSide, toast.height() - cornerSide)}) {
        for (int y = corner.y(); y < corner.y() + cornerSide; ++y) {
            for (int x = corner.x(); x < corner.x() + cornerSide; ++x) {
                const QRectF pixel(x, y, 1, 1);
                if (!outline.intersects(pixel)) {
                    EXPECT_EQ(shownAt(toast, {x, y}), white) << x << ", " << y;
                    ++outside;
                } else if (outline.contains(pixel)) {
                    EXPECT_NE(shownAt(toast, {x, y}), white) << x << ", " << y;
                }
            }
        }
    }
    EXPECT_GT(outside, 4 * 20);
}

TEST_F(OverlayOnX11, WithoutACompositorABadgeShowsItsFaceFromTheFirstFrame)
{
    ASSERT_FALSE(compositorRunning());
    PassiveOverlayPanel& badge = mapBadgeOver(red);

    const QRect area = badge.contentGeometry();
    for (const QPoint point : {QPoint(34, 6), QPoint(6, 34), QPoint(34, 34), QPoint(62, 40), QPoint(34, 62)}) {
        EXPECT_TRUE(sameColor(shownAt(area, point), drawnAt(badge, point))) << point.x() << ", " << point.y();
    }
}

TEST_F(OverlayOnX11, WithACompositorABadgeShowsItsFaceFromTheFirstFrameAndCastsASoftShadow)
{
    ChildProcess compositor({"xcompmgr"}, {});
    ASSERT_TRUE(waitUntil([] { return compositorRunning(); }));
    PassiveOverlayPanel& badge = mapBadgeOver(red);

    const QRect area = badge.contentGeometry();
    // The compositor draws in its own time; Qt paints nothing meanwhile.
    const QPoint top(34, 6);
    EXPECT_TRUE(waitUntil([&] { return sameColor(shownAt(area, top), drawnAt(badge, top)); }, std::chrono::seconds(3)));
    EXPECT_TRUE(sameColor(shownAt(area, {34, 40}), drawnAt(badge, {34, 40})));

    // Just under the badge the red beneath is darkened; past the shadow's
    // reach it is untouched.
    const std::uint32_t underneath = shownAt(area, {34, area.height() + 3});
    EXPECT_LT(qRed(underneath), 0xF0);
    EXPECT_EQ(qGreen(underneath), 0);
    EXPECT_EQ(shownAt(area, {34, area.height() + badge.margin() + 4}), red);
}

} // namespace
} // namespace corvella
