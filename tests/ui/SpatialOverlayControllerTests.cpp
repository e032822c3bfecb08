/*
 * Drives the overlay controller on a simulated desktop and a virtual clock, and checks where its
 * toast and slot badges appear, when they fade and when their panels are deleted. An overlay goes
 * through a rest, a fade-out and a removal, which are steps on the clock; the timing tests stop
 * one millisecond before a boundary and then on it to pin its time. Several tests replace or
 * dismiss an overlay while its steps are pending, since a stale step must not touch the newer
 * panel. The last ones draw a panel into an image and look at its pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "DesignTestSupport.h"
#include "platform/sim/SimulatedPlatform.h"
#include "ui/design/Motion.h"
#include "ui/design/SlotFlashMedallionView.h"
#include "ui/design/SpatialHUDView.h"
#include "ui/design/SpatialOverlayController.h"

namespace corvella {
namespace {

using Panel = QPointer<PassiveOverlayPanel>;

// A 1920 × 1080 primary screen with a 30-point panel at its top.
const Screen primaryScreen{.displayNumber = 1, .name = "Primary", .frame = {0, 0, 1920, 1080},
                           .visibleFrame = {0, 0, 1920, 1050}};
// Describes the same screen again for showHUD(), which takes a display. In both, y grows upwards
// from the bottom edge, so the visible frame starts at 0 and ends at 1050, leaving the top 30
// points to the panel.
const DisplayInfo primaryDisplay{.id = 1, .name = "Primary", .frame = {0, 0, 1920, 1080},
                                 .visibleFrame = {0, 0, 1920, 1050}, .isPrimary = true};

SpatialHUDMessage toast(std::string title)
{
    return SpatialHUDMessage{.title = std::move(title), .subtitle = "3 windows", .accent = HUDAccentKind::emerald};
}

// The frame's y grows downwards, unlike the display's: the badge tests expect a window from 50 to
// 650 to have its centre 350 below the top. The id is 100 plus the number, so slot 1 is window
// 101.
SlotSnapshot slot(int number, Rect frame, bool focused = false)
{
    return SlotSnapshot{.id = static_cast<std::uint32_t>(100 + number), .slotNumber = number,
                        .bundleID = "org.example.app", .actualFrame = frame, .isFocused = focused};
}

// A QPointer turns null when its widget is deleted, so comparing two of these lists also notices a
// panel that went, even if a new one has the same address.
std::vector<Panel> pointers(const std::vector<PassiveOverlayPanel*>& panels)
{
    return {panels.begin(), panels.end()};
}

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest()
    {
        desktop->addScreen(primaryScreen);
        Motion::setMotionPreference(platform.motionPreference.get());
    }
    // Runs before the members are destroyed, so Motion lets go of the platform's motion preference
    // while that still exists.
    ~OverlayTest() override { Motion::setMotionPreference(nullptr); }

    std::optional<std::string> hudTitle() const
    {
        const PassiveOverlayPanel* panel = overlay->hudPanel();
        if (panel == nullptr) {
            return std::nullopt;
        }
        return panel->findChild<SpatialHUDView*>()->message().title;
    }

    void advance(int ms) { clock.advance(std::chrono::milliseconds(ms)); }

    // The order of these members matters: the desktop points to the clock, the platform is made
    // from the desktop, and the controller refers to the clock and the platform's screens.
    // Destroying them in reverse takes the controller away first.
    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    // Read by the callback below whenever the controller asks, so a test may still set it after
    // the fixture is built, as long as it does so before showing a panel.
    bool compositor = false;
    std::unique_ptr<SpatialOverlayController> overlay =
        std::make_unique<SpatialOverlayController>(clock, *platform.screens, [this] { return compositor; });
};

class HUDTest : public OverlayTest {
    // With animations off, opacity and position jump to their end values at each step, so exact
    // values can be expected between the steps.
    test::AnimationsOff animationsOff;
};

// Opaque from 0 ms, fully transparent at 1050, gone at 1290: a rest of 1050 ms and a fade of 240.
TEST_F(HUDTest, AToastRestsThenFadesOutAndGoes)
{
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    const Panel panel = overlay->hudPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // Centred, its bottom 38 points above the bottom of the visible frame.
    EXPECT_EQ(panel->geometry(), QRect(826, 1080 - 38 - 52, 268, 52));
    EXPECT_EQ(panel->windowOpacity(), 1.0);

    advance(1049);
    EXPECT_EQ(panel->windowOpacity(), 1.0);
    advance(1);
    EXPECT_EQ(panel->windowOpacity(), 0.0);
    EXPECT_EQ(overlay->hudPanel(), panel);
    advance(239);
    EXPECT_EQ(overlay->hudPanel(), panel);
    advance(1);
    EXPECT_EQ(overlay->hudPanel(), nullptr);
    EXPECT_TRUE(panel.isNull());
}

// The second toast starts at 500 ms, so its rest ends at 1550 and its removal comes at 1790, while
// the first one's dismissal comes due at 1050.
TEST_F(HUDTest, ASecondToastDuringTheRestReplacesTheFirstAtOnceAndKeepsItsFullTime)
{
    overlay->showHUD(toast("First"), primaryDisplay);
    const Panel first = overlay->hudPanel();
    advance(500);
    overlay->showHUD(toast("Second"), primaryDisplay);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(hudTitle(), "Second");
    const Panel second = overlay->hudPanel();

    // The first toast's dismissal comes due and is stale.
    advance(550);
    ASSERT_FALSE(second.isNull());
    ASSERT_EQ(overlay->hudPanel(), second);
    EXPECT_EQ(second->windowOpacity(), 1.0);
    advance(500);
    EXPECT_EQ(second->windowOpacity(), 0.0);
    advance(240);
    EXPECT_EQ(overlay->hudPanel(), nullptr);
}

// The second toast starts at 1100 ms. Its rest ends at 2150, which is 860 after the old completion
// at 1290, and the last 240 are its own fade.
TEST_F(HUDTest, TheOldFadeOutsCompletionLeavesTheNewToastInPlace)
{
    overlay->showHUD(toast("First"), primaryDisplay);
    advance(1100); // fading out, its completion due at 1290
    overlay->showHUD(toast("Second"), primaryDisplay);
    const Panel second = overlay->hudPanel();

    advance(190);
    ASSERT_FALSE(second.isNull());
    ASSERT_EQ(overlay->hudPanel(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowOpacity(), 1.0);
    advance(860 + 240);
    EXPECT_EQ(overlay->hudPanel(), nullptr);
}

TEST_F(HUDTest, DismissAllRemovesTheToastAndTheBadgesAndTheirStepsDoNothing)
{
    overlay->dismissAll(); // nothing on screen
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    const Panel badge = overlay->badgePanels().front();

    overlay->dismissAll();
    EXPECT_EQ(overlay->hudPanel(), nullptr);
    EXPECT_TRUE(overlay->badgePanels().empty());
    EXPECT_TRUE(badge.isNull());

    advance(500);
    // Shown at 500 ms, this toast is still resting at 1050, when the dismissed one would have
    // begun to fade.
    overlay->showHUD(toast("Later"), primaryDisplay);
    advance(550); // the dismissed toast's fade-out would start now
    ASSERT_NE(overlay->hudPanel(), nullptr);
    EXPECT_EQ(overlay->hudPanel()->windowOpacity(), 1.0);
}

TEST_F(HUDTest, StepsPendingWhenTheControllerGoesDoNothing)
{
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    const Panel hud = overlay->hudPanel();
    const Panel badge = overlay->badgePanels().front();

    // The clock outlives the controller, so any steps left on it would run without one; 2000 ms
    // goes past the last of them, the toast's removal at 1290.
    overlay.reset();
    EXPECT_TRUE(hud.isNull());
    EXPECT_TRUE(badge.isNull());

    // The toast's and the badges' fade and removal steps come due.
    advance(2000);
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<const PassiveOverlayPanel*>(widget), nullptr) << "an overlay panel came back";
    }
}

// With animations on and a compositor, the values move between the phase
// boundaries; each boundary is a scheduler step that lands on its end values.
class AnimatedHUDTest : public OverlayTest {
protected:
    AnimatedHUDTest() { compositor = true; }
};

TEST_F(AnimatedHUDTest, TheToastRisesTenPointsWhileItFadesIn)
{
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    const Panel panel = overlay->hudPanel();
    const QPoint finalTopLeft(826, 990);
    // contentGeometry() leaves out the room for the shadow, which geometry() includes with a
    // compositor. The content starts at y 1000 and ends at 990.
    EXPECT_EQ(panel->contentGeometry().topLeft(), finalTopLeft + QPoint(0, 10));
    EXPECT_EQ(panel->windowOpacity(), 0.0);
    advance(199);
    EXPECT_LT(panel->windowOpacity(), 1.0);
    advance(1);
    EXPECT_EQ(panel->contentGeometry().topLeft(), finalTopLeft);
    EXPECT_EQ(panel->windowOpacity(), 1.0);
}

TEST_F(AnimatedHUDTest, WithReducedMotionTheToastStartsInPlaceAndFadesInFaster)
{
    desktop->setPrefersReducedMotion(true);
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    const Panel panel = overlay->hudPanel();
    EXPECT_EQ(panel->contentGeometry().topLeft(), QPoint(826, 990));
    advance(140);
    EXPECT_EQ(panel->windowOpacity(), 1.0);
    EXPECT_EQ(panel->contentGeometry().topLeft(), QPoint(826, 990));
}

class BadgeTest : public OverlayTest {
    test::AnimationsOff animationsOff;
};

TEST_F(BadgeTest, OneBadgePerSlotInSlotOrderCentredOnItsWindow)
{
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600}), slot(2, {1000, 50, 800, 600}, true),
                              slot(3, {100, 700, 800, 300})},
                             primaryScreen.frame);
    const auto panels = overlay->badgePanels();
    ASSERT_EQ(panels.size(), 3U);
    // Slot 1 is expected to show as focused although its snapshot isn't, slot 2 because its
    // snapshot is. Each badge is 68 square around its window's centre: for slot 1, 100 + 400 - 34
    // = 466 and 50 + 300 - 34 = 316.
    const struct {
        int number;
        bool focused;
        QRect geometry;
    } expected[] = {
        {1, true, QRect(466, 316, 68, 68)},
        {2, true, QRect(1366, 316, 68, 68)},
        {3, false, QRect(466, 816, 68, 68)},
    };
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const auto* medallion = panels[i]->findChild<SlotFlashMedallionView*>();
        ASSERT_NE(medallion, nullptr);
        EXPECT_EQ(medallion->slotNumber(), expected[i].number);
        EXPECT_EQ(medallion->isFocused(), expected[i].focused) << "slot " << expected[i].number;
        EXPECT_EQ(panels[i]->geometry(), expected[i].geometry) << "slot " << expected[i].number;
        EXPECT_TRUE(panels[i]->isVisible());
        EXPECT_EQ(panels[i]->windowOpacity(), 1.0);
    }
}

// The rest lasts 520 ms and the fade 220, so the badge goes at 740.
TEST_F(BadgeTest, BadgesRestThenFadeOutAndGo)
{
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    const Panel badge = overlay->badgePanels().front();
    advance(519);
    EXPECT_EQ(badge->windowOpacity(), 1.0);
    advance(1);
    EXPECT_EQ(badge->windowOpacity(), 0.0);
    advance(219);
    EXPECT_EQ(overlay->badgePanels().size(), 1U);
    advance(1);
    EXPECT_TRUE(overlay->badgePanels().empty());
    EXPECT_TRUE(badge.isNull());
}

// An empty flash neither clears the badges nor restarts their time: 300 + 440 is the 740 ms of the
// first flash.
TEST_F(BadgeTest, AnEmptyFlashLeavesTheBadgesOnTheirOwnSchedule)
{
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    const auto before = pointers(overlay->badgePanels());
    advance(300);
    overlay->flashSlotBadges({}, primaryScreen.frame);
    EXPECT_EQ(pointers(overlay->badgePanels()), before);
    advance(440);
    EXPECT_TRUE(overlay->badgePanels().empty());
}

TEST_F(BadgeTest, ASecondFlashReplacesTheFirstAtOnceAndItsStaleDismissalDoesNothing)
{
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    const Panel first = overlay->badgePanels().front();
    advance(100);
    overlay->flashSlotBadges({slot(1, {1000, 50, 800, 600})}, primaryScreen.frame);
    EXPECT_TRUE(first.isNull());
    const Panel second = overlay->badgePanels().front();

    advance(420); // the first flash's dismissal
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->windowOpacity(), 1.0);
    // Now at 620 ms, the end of the second flash's own rest of 520 from 100.
    advance(100);
    EXPECT_EQ(second->windowOpacity(), 0.0);
}

TEST_F(BadgeTest, TheOldFadeOutsCompletionLeavesTheNewBadgesInPlace)
{
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    advance(600); // fading out, its completion due at 740
    overlay->flashSlotBadges({slot(1, {1000, 50, 800, 600}), slot(2, {100, 700, 800, 300})}, primaryScreen.frame);
    const auto second = pointers(overlay->badgePanels());

    advance(140);
    ASSERT_EQ(pointers(overlay->badgePanels()), second);
    ASSERT_FALSE(second.front().isNull());
    EXPECT_TRUE(second.front()->isVisible());
    // From 740 ms, 380 reach the end of the new badges' rest at 600 + 520 = 1120, and 220 more
    // finish their fade.
    advance(380 + 220);
    EXPECT_TRUE(overlay->badgePanels().empty());
}

class PassivePanelTest : public OverlayTest, public ::testing::WithParamInterface<bool> {
    test::AnimationsOff animationsOff;
};

TEST_P(PassivePanelTest, PanelsLetInputThroughAndNeverActivate)
{
    compositor = GetParam();
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    for (const PassiveOverlayPanel* panel : {overlay->hudPanel(), overlay->badgePanels().front()}) {
        const Qt::WindowFlags flags = panel->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A translucent background only with a compositor; a rounded mask
        // (without the corner pixel) otherwise.
        EXPECT_EQ(panel->testAttribute(Qt::WA_TranslucentBackground), compositor);
        EXPECT_EQ(panel->mask().isEmpty(), compositor);
        if (!compositor) {
            EXPECT_FALSE(panel->mask().contains(QPoint(0, 0)));
            EXPECT_TRUE(panel->mask().contains(QPoint(panel->width() / 2, 1)));
        }
    }
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

TEST_P(PassivePanelTest, TheContentKeepsItsPlaceWhateverRoomTheShadowTakes)
{
    compositor = GetParam();
    overlay->showHUD(toast("Tiled"), primaryDisplay);
    const PassiveOverlayPanel* panel = overlay->hudPanel();
    EXPECT_EQ(panel->contentGeometry(), QRect(826, 990, 268, 52));
    // The view sits one margin in from the panel's corner, and the panel grows by the same margin
    // on each side, so the two cancel out on screen.
    EXPECT_EQ(panel->findChild<SpatialHUDView*>()->geometry(), QRect(QPoint(panel->margin(), panel->margin()), QSize(268, 52)));
    EXPECT_EQ(panel->geometry(), panel->contentGeometry().adjusted(-panel->margin(), -panel->margin(), panel->margin(),
                                                                   panel->margin()));
    EXPECT_EQ(panel->margin() > 0, compositor);
}

INSTANTIATE_TEST_SUITE_P(Compositor, PassivePanelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "WithCompositor" : "WithoutCompositor"; });

// What a panel looks like drawn on its own, as the X server gets it for the
// first frame.
QImage drawn(PassiveOverlayPanel& panel) { return panel.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

TEST_F(BadgeTest, WithACompositorASoftShadowFallsAroundTheContentAndFadesOut)
{
    compositor = true;
    overlay->flashSlotBadges({slot(1, {100, 50, 800, 600})}, primaryScreen.frame);
    PassiveOverlayPanel& panel = *overlay->badgePanels().front();
    // ARGB32 holds colours that aren't multiplied by alpha, so the red read below is the shadow's
    // own colour even where it is faint.
    const QImage image = drawn(panel);
    const int margin = panel.margin();
    const int middle = image.width() / 2;
    // Darker just under the badge than at the edge of the room left for it,
    // where nothing is left.
    const int justBelow = qAlpha(image.pixel(middle, margin + 68 + 2));
    // margin + 68 is the first row below the badge; the samples lie 2 rows and half a margin
    // further down.
    EXPECT_GT(justBelow, 20);
    EXPECT_LT(qAlpha(image.pixel(middle, margin + 68 + margin / 2)), justBelow);
    EXPECT_EQ(qAlpha(image.pixel(middle, image.height() - 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The shadow is a shadow: black.
    EXPECT_EQ(qRed(image.pixel(middle, margin + 68 + 2)), 0);
}

TEST_F(BadgeTest, WithoutACompositorTheEdgeTheMaskKeepsShowsTheBadgeNotTheWindowBackground)
{
    // A dark red window background, so the dark scheme's badge shows any of
    // it that blends into its edge.
    const QPalette saved = QApplication::palette();
    QPalette darkRed = saved;
    darkRed.setColor(QPalette::Window, QColor(0x90, 0, 0));
    QApplication::setPalette(darkRed);
    // An unfocused badge, whose thin outline leaves the backdrop's own edge
    // to the antialiasing.
    overlay->flashSlotBadges({slot(2, {100, 50, 800, 600})}, primaryScreen.frame);
    PassiveOverlayPanel& panel = *overlay->badgePanels().front();
    const QImage image = drawn(panel);
    // Put back before the first ASSERT, which could leave the test early and pass the red palette
    // on to later tests.
    QApplication::setPalette(saved);

    const QRegion kept = panel.mask();
    ASSERT_FALSE(kept.isEmpty());
    int checked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (kept.contains(QPoint(x, y))) {
                // A pixel showing only the window background would differ by 0x90 = 144, and a
                // neutral grey with a sixth of it blended in by about 24.
                const QColor color = image.pixelColor(x, y);
                // The dark backdrop is a cool grey: no red in it.
                EXPECT_LT(color.red() - color.blue(), 24) << x << ", " << y;
                ++checked;
            }
        }
    }
    // Guards against a mask that keeps too little to prove anything: of the badge's 68 × 68 = 4624
    // pixels, more than 4080 must have been looked at.
    EXPECT_GT(checked, 68 * 60);
}

} // namespace
} // namespace corvella
