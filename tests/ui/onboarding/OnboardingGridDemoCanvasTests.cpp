/*
 * Tests the welcome step's grid demo from its geometry up to its animation. The frame tests call
 * the static layout function directly, the fixture plays the switch between tidy and messy on a
 * virtual clock, and the last test samples rendered pixels. Displayed frames are compared with the
 * resting frames of the same layout function, so its numbers are checked first on their own.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <memory>

#include "platform/VirtualClock.h"
#include "platform/sim/SimulatedPlatform.h"
#include "ui/DesignTestSupport.h"
#include "ui/design/Motion.h"
#include "ui/onboarding/OnboardingGridDemoCanvas.h"
#include "ui/onboarding/OnboardingWelcomeStep.h"
#include "OnboardingTestSupport.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;

constexpr QSizeF demoCanvas{448, 126};

::testing::AssertionResult rectNear(const QRectF& actual, const QRectF& expected)
{
    // Frames come from floating-point sums and fractions, so exact equality would be too strict.
    // The tolerance is still far below anything visible.
    constexpr double tolerance = 1e-9;
    const bool near = std::abs(actual.x() - expected.x()) < tolerance &&
        std::abs(actual.y() - expected.y()) < tolerance && std::abs(actual.width() - expected.width()) < tolerance &&
        std::abs(actual.height() - expected.height()) < tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.x() << ", " << actual.y() << ", " << actual.width()
                                         << ", " << actual.height() << ")";
}

TEST(OnboardingGridDemoFrames, TidyTilesFillTwoRowsOfThreeInsideTheTray)
{
    // Takes a margin of 6 on both sides and two gaps of 5 from the width: (448 - 12 - 10) / 3 =
    // 142. The height works the same way with one gap: (126 - 12 - 5) / 2 = 54.5, so the second
    // row starts at 6 + 54.5 + 5 = 65.5.
    const double cellWidth = (448.0 - 12 - 10) / 3;
    const QRectF expected[] = {
        {6, 6, cellWidth, 54.5},
        {6 + cellWidth + 5, 6, cellWidth, 54.5},
        {6 + 2 * (cellWidth + 5), 6, cellWidth, 54.5},
        {6, 65.5, cellWidth, 54.5},
        {6 + cellWidth + 5, 65.5, cellWidth, 54.5},
        {6 + 2 * (cellWidth + 5), 65.5, cellWidth, 54.5},
    };
    for (int index = 0; index < OnboardingGridDemoCanvas::tileCount; ++index) {
        EXPECT_TRUE(rectNear(OnboardingGridDemoCanvas::tileFrame(index, true, demoCanvas), expected[index]))
            << "tile " << index;
    }
    // Repeats one tile in plain numbers as a check on the formula above: index 4 is the second
    // column of the second row, at x = 6 + 142 + 5 = 153.
    EXPECT_TRUE(rectNear(OnboardingGridDemoCanvas::tileFrame(4, true, demoCanvas), {153, 65.5, 142, 54.5}));
}

TEST(OnboardingGridDemoFrames, MessyTilesScaleTheirFractionsToTheCanvas)
{
    // Written out as numbers, these are the fractions 0.44, 0.36, 0.34 and 0.54 of the canvas's
    // width and height.
    EXPECT_TRUE(rectNear(OnboardingGridDemoCanvas::tileFrame(4, false, demoCanvas), {197.12, 45.36, 152.32, 68.04}));
    EXPECT_TRUE(rectNear(OnboardingGridDemoCanvas::tileFrame(0, false, demoCanvas),
                         {0.04 * 448, 0.06 * 126, 0.36 * 448, 0.52 * 126}));
    EXPECT_TRUE(rectNear(OnboardingGridDemoCanvas::tileFrame(5, false, demoCanvas),
                         {0.60 * 448, 0.44 * 126, 0.35 * 448, 0.48 * 126}));
}

TEST(OnboardingGridDemoFrames, ATinyCanvasStillDrawsTilesTwelvePointsSquare)
{
    // Each canvas would push tidy tiles below the minimum: a width of 40 leaves (40 - 22) / 3 = 6
    // per tile, a height of 30 leaves 6.5, and an empty canvas would give negative sizes.
    for (const QSizeF canvas : {QSizeF(40, 126), QSizeF(448, 30), QSizeF(0, 0)}) {
        for (const bool tiled : {true, false}) {
            for (int index = 0; index < OnboardingGridDemoCanvas::tileCount; ++index) {
                const QRectF frame = OnboardingGridDemoCanvas::tileFrame(index, tiled, canvas);
                EXPECT_GE(frame.width(), 12);
                EXPECT_GE(frame.height(), 12);
            }
        }
    }
}

// The welcome step on a virtual clock, with animations on: the demo moves
// only as the clock does.
class OnboardingWelcomeStepTest : public ::testing::Test {
protected:
    OnboardingWelcomeStepTest()
    {
        Motion::setAnimationsEnabled(true);
        Motion::setMotionPreference(platform.motionPreference.get());
        welcome.resize(468, 280);
        welcome.show();
    }
    // Motion holds a plain pointer into the platform member, which is destroyed right after this
    // body, so the pointer has to be cleared first.
    ~OnboardingWelcomeStepTest() override { Motion::setMotionPreference(nullptr); }

    // Where the tile is drawn at this moment, as opposed to rest(), which gives where it ends up
    // in either layout.
    QRectF tile(int index) const { return welcome.canvas().displayedTileFrame(index); }
    QRectF rest(int index, bool tiled) const
    {
        return OnboardingGridDemoCanvas::tileFrame(index, tiled, QSizeF(welcome.canvas().size()));
    }

    // The order of these members matters. This one is destroyed last, after the animated step is
    // gone, and the clock must come before the desktop and the welcome step, which are built with
    // it.
    test::AnimationsOff restoresAnimations;
    VirtualClock clock;
    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>(&clock);
    Platform platform = makeSimulatedPlatform(desktop);
    OnboardingWelcomeStep welcome{clock, ColorScheme::dark};
};

TEST_F(OnboardingWelcomeStepTest, OpensTidyWithItsCaptionAndThreePills)
{
    EXPECT_TRUE(welcome.isTiled());
    EXPECT_TRUE(test::showsLabel(welcome, QStringLiteral("Precision Window Grids, Effortlessly")));
    EXPECT_TRUE(test::showsLabel(welcome, QStringLiteral("Character-cell aligned 3×2 grid · 8pt uniform gaps")));
    EXPECT_EQ(test::shownButtonTexts(welcome), QStringList{QStringLiteral("Preview Messy")});
    EXPECT_EQ(welcome.canvas().size(), QSize(448, 126));
    for (int index = 0; index < OnboardingGridDemoCanvas::tileCount; ++index) {
        EXPECT_TRUE(rectNear(tile(index), rest(index, true)));
    }
}

TEST_F(OnboardingWelcomeStepTest, PreviewMessySpringsThePileApartAndSnapToGridBringsItBack)
{
    test::clickButton(welcome, QStringLiteral("Preview Messy"));

    EXPECT_FALSE(welcome.isTiled());
    EXPECT_TRUE(test::showsLabel(welcome, QStringLiteral("Messy overlapping terminal windows")));
    EXPECT_EQ(test::shownButtonTexts(welcome), QStringList{QStringLiteral("Snap to Grid")});
    EXPECT_TRUE(rectNear(tile(4), rest(4, true))); // nothing moves before the clock does

    clock.advance(150ms);
    // Partway through, the tile must be at neither end, which rules out both a jump and a switch
    // that never starts.
    const QRectF midway = tile(4);
    EXPECT_FALSE(rectNear(midway, rest(4, true)));
    EXPECT_FALSE(rectNear(midway, rest(4, false)));

    // Two seconds are enough for the spring to come to rest within the tolerance of rectNear().
    clock.advance(2s);
    for (int index = 0; index < OnboardingGridDemoCanvas::tileCount; ++index) {
        EXPECT_TRUE(rectNear(tile(index), rest(index, false))) << "tile " << index;
    }

    test::clickButton(welcome, QStringLiteral("Snap to Grid"));
    clock.advance(2s);
    EXPECT_TRUE(welcome.isTiled());
    EXPECT_TRUE(rectNear(tile(4), rest(4, true)));
}

TEST_F(OnboardingWelcomeStepTest, ReducedMotionEasesTheSwitchOverFifteenHundredthsOfASecond)
{
    // Set after the step was built and shown, so the preference must be respected by a step that
    // already exists.
    desktop->setPrefersReducedMotion(true);

    test::clickButton(welcome, QStringLiteral("Preview Messy"));
    // The two advances straddle the limit of 150 ms: at 140 the tile is still on its way, at 160
    // it has arrived.
    clock.advance(140ms);
    EXPECT_FALSE(rectNear(tile(4), rest(4, false)));
    clock.advance(20ms);

    EXPECT_TRUE(rectNear(tile(4), rest(4, false)));
}

TEST_F(OnboardingWelcomeStepTest, ASwitchMidwayTurnsBackFromWhereTheTilesAre)
{
    test::clickButton(welcome, QStringLiteral("Preview Messy"));
    clock.advance(100ms);
    const QRectF turnedAt = tile(2);

    test::clickButton(welcome, QStringLiteral("Snap to Grid"));

    // The clock has not moved since the frame was taken, so reversing must start from that frame
    // and not jump to either resting place.
    EXPECT_TRUE(rectNear(tile(2), turnedAt));
    clock.advance(2s);
    EXPECT_TRUE(rectNear(tile(2), rest(2, true)));
}

TEST(OnboardingGridDemoLook, OnlyTheFirstTileIsTintedInTheBrandColour)
{
    // No fixture here, so animations are held off for this test and the canvas is rendered in its
    // tidy state.
    test::AnimationsOff animationsOff;
    VirtualClock clock;
    OnboardingGridDemoCanvas canvas(true, clock, ColorScheme::dark);
    const QImage image = test::render(canvas, QSize(448, 126));

    // Below the number badge, inside each tile.
    const auto tint = [&](int index) {
        const QRectF frame = canvas.displayedTileFrame(index);
        const QColor pixel = image.pixelColor(QPointF(frame.center().x(), frame.top() + 35).toPoint());
        // Blue minus red measures the tint apart from brightness: a neutral grey gives about 0, a
        // bluish pixel a clearly positive number.
        return pixel.blue() - pixel.red();
    };
    // The wide gap between 30 and 10 keeps the test from hanging on exact shades.
    EXPECT_GT(tint(0), 30);
    for (int index = 1; index < OnboardingGridDemoCanvas::tileCount; ++index) {
        EXPECT_LT(tint(index), 10) << "tile " << index;
    }
}

} // namespace
} // namespace corvella
