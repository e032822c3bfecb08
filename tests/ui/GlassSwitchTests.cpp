/*
 * Drives the switch with synthetic mouse events and checks that it only reports a tap, leaving its
 * owner to change the value. The fixture disables animations for the length of each test, so the
 * knob's position can be read straight after a click. Further tests cover a release outside the
 * switch, deletion from within the callback, and the painted knob and track.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "DesignTestSupport.h"
#include "ui/design/GlassSwitch.h"
#include "ui/design/SystemColors.h"

namespace corvella {
namespace {

const QColor activeGreen = QColor::fromRgbF(0.22f, 0.76f, 0.56f);

class GlassSwitchTest : public ::testing::Test {
protected:
    test::AnimationsOff animationsOff;
    // GoogleTest builds a fresh fixture for each test, so the count starts at zero every time.
    int toggles = 0;
};

TEST_F(GlassSwitchTest, ATapReportsTheWishWithoutFlipping)
{
    GlassSwitch toggle(
        false, activeGreen, [this] { ++toggles; }, ColorScheme::dark);
    toggle.resize(toggle.sizeHint());

    test::click(toggle, QPointF(8, 8));

    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(toggle.knobRect(), GlassSwitch::knobRect(false));
}

TEST_F(GlassSwitchTest, APressReleasedOutsideIsNoTap)
{
    GlassSwitch toggle(
        true, activeGreen, [this] { ++toggles; }, ColorScheme::dark);
    toggle.resize(toggle.sizeHint());

    test::sendMouse(toggle, QEvent::MouseButtonPress, QPointF(8, 8));
    // x = 40 is beyond the 28-point width, so the release lands outside the switch that was
    // pressed.
    test::sendMouse(toggle, QEvent::MouseButtonRelease, QPointF(40, 8));

    EXPECT_EQ(toggles, 0);
}

// A list that rebuilds its rows from a row's own toggle deletes the switch
// inside its callback (AddressSanitizer sees any use after that).
TEST_F(GlassSwitchTest, TheOwnerMayDeleteTheSwitchFromItsCallback)
{
    auto* toggle = new GlassSwitch(
        false, activeGreen, [this] { ++toggles; }, ColorScheme::dark);
    // After the delete, the lambda still uses its capture to clear the pointer, so the callable
    // being run has to outlive the switch.
    toggle->setOnToggle([&toggle, this] {
        ++toggles;
        delete toggle;
        toggle = nullptr;
    });
    toggle->resize(toggle->sizeHint());
    // The callback clears `toggle`, so the events go through this separate copy of the pointer.
    GlassSwitch* const pressed = toggle;

    test::sendMouse(*pressed, QEvent::MouseButtonPress, QPointF(8, 8));
    test::sendMouse(*pressed, QEvent::MouseButtonRelease, QPointF(8, 8));

    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(toggle, nullptr);
}

TEST_F(GlassSwitchTest, TheOwnerFlipsTheValueAndTheKnobFollows)
{
    // Declared before the switch is made because the callback captures it by reference; it is
    // filled in by the time a click runs the callback.
    std::unique_ptr<GlassSwitch> toggle;
    toggle = std::make_unique<GlassSwitch>(
        false, activeGreen, [&toggle] { toggle->setOn(!toggle->isOn()); }, ColorScheme::light);
    toggle->resize(toggle->sizeHint());

    test::click(*toggle, QPointF(8, 8));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->knobRect(), GlassSwitch::knobRect(true));

    // The knob has moved right, so this click lands on bare track and shows that the track takes
    // taps too.
    test::click(*toggle, QPointF(8, 8));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->knobRect(), GlassSwitch::knobRect(false));
}

TEST_F(GlassSwitchTest, TheKnobSitsAtTheTrailingEndWhenOn)
{
    EXPECT_EQ(GlassSwitch::knobRect(false), QRectF(1.75, 1.75, 12.5, 12.5));
    // The trailing position mirrors the leading one: 28 - 1.75 - 12.5 = 13.75.
    EXPECT_EQ(GlassSwitch::knobRect(true), QRectF(13.75, 1.75, 12.5, 12.5));

    // The empty callback is enough here, as the switch is only measured and painted.
    GlassSwitch on(true, activeGreen, {}, ColorScheme::dark);
    EXPECT_EQ(on.sizeHint(), QSize(28, 16));
    const QImage image = test::render(on, QSize(28, 16));
    EXPECT_TRUE(test::colorNear(image.pixelColor(20, 8), Qt::white));  // knob on the right
    EXPECT_TRUE(test::colorNear(image.pixelColor(6, 8), activeGreen)); // track on the left
}

TEST_F(GlassSwitchTest, TheTrackTakesTheActiveColourOnlyWhenOn)
{
    GlassSwitch off(false, activeGreen, {}, ColorScheme::dark);
    const QImage image = test::render(off, QSize(28, 16));

    EXPECT_TRUE(test::colorNear(image.pixelColor(8, 8), Qt::white)); // knob on the left
    const QColor expectedTrack =
        test::over(SystemColors::withOpacity(SystemColors::primary(ColorScheme::dark), 0.18), Qt::black);
    // The knob ends at 1.75 + 12.5 = 14.25 when off, so x = 22 shows the track alone.
    EXPECT_TRUE(test::colorNear(image.pixelColor(22, 8), expectedTrack));
}

} // namespace
} // namespace corvella
