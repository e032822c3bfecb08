/*
 * Checks the size, click handling and painting of PlainButton, whose appearance comes from a Look
 * value. The tests start from one common look and change only the fields they are about, then
 * compare size hints, count clicks or read pixels of a rendered image. Sizes are mostly compared
 * with a base button, so they don't depend on the font's measurements.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "ui/DesignTestSupport.h"
#include "ui/design/PlainButton.h"

namespace corvella {
namespace {

const QColor fill = QColor(40, 120, 220);

// Sets no dot, no fixed size and no second gradient colour; tests that need them add them to their
// own copy.
PlainButton::Look filledLook()
{
    PlainButton::Look look;
    look.textStyle = {11, FontWeight::semibold};
    look.foreground = Qt::white;
    look.shape = PlainButton::Shape::roundedRect;
    look.cornerRadius = 4;
    look.fill = fill;
    look.horizontalPadding = 10;
    look.verticalPadding = 5;
    return look;
}

TEST(PlainButtonTest, TheLabelAndThePaddingSetTheSizeUnlessTheLookFixesIt)
{
    PlainButton text(QStringLiteral("Save"), filledLook());
    const QSize base = text.sizeHint();

    PlainButton::Look dotted = filledLook();
    dotted.dot = Qt::green;
    dotted.dotDiameter = 6;
    dotted.spacing = 4;
    PlainButton withDot(QStringLiteral("Save"), dotted);
    // The dot adds its diameter and the gap to the text: 6 + 4 = 10. One point is left for
    // rounding.
    EXPECT_NEAR(withDot.sizeHint().width(), base.width() + 10, 1);

    PlainButton::Look wide = filledLook();
    wide.minimumTextWidth = 200;
    // The minimum applies to the text alone, and the padding of 10 on each side comes on top: 200
    // + 20.
    EXPECT_EQ(PlainButton(QStringLiteral("Save"), wide).sizeHint().width(), 220);

    PlainButton::Look fixed = filledLook();
    fixed.width = 24;
    fixed.height = 22;
    // A fixed size wins over both the label and the padding.
    EXPECT_EQ(PlainButton(QStringLiteral("Save"), fixed).sizeHint(), QSize(24, 22));

    PlainButton::Look taller = filledLook();
    taller.verticalPadding = 9;
    // Padding counts above and below: 2 x (9 - 5) = 8.
    EXPECT_EQ(PlainButton(QStringLiteral("Save"), taller).sizeHint().height(), base.height() + 8);
}

TEST(PlainButtonTest, OnlyACompletedLeftClickInsideReports)
{
    int clicks = 0;
    PlainButton button(QStringLiteral("Go"), filledLook(), [&clicks] { ++clicks; });
    button.resize(80, 24);

    test::click(button, {40, 12});
    EXPECT_EQ(clicks, 1);

    test::sendMouse(button, QEvent::MouseButtonPress, {40, 12});
    // The button is 80 wide, so x = 200 lies outside. Such a release must not count as a click,
    // yet it has to end the pressed state.
    test::sendMouse(button, QEvent::MouseButtonRelease, {200, 12});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isDown());
}

TEST(PlainButtonTest, PressedDimsAndDisabledFadesTheWholeButton)
{
    // With an empty label the middle pixel shows the fill and no part of a letter.
    PlainButton button(QString(), filledLook());
    const QPoint middle(40, 12);
    const QColor normal = test::render(button, {80, 24}).pixelColor(middle);
    EXPECT_TRUE(test::colorNear(normal, fill));

    button.setDown(true);
    const QColor pressed = test::render(button, {80, 24}).pixelColor(middle);
    // An alpha of 178 out of 255 is about 70 %: over black the fill 40, 120, 220 becomes roughly
    // 28, 84, 154.
    EXPECT_TRUE(test::colorNear(pressed, test::over(QColor(fill.red(), fill.green(), fill.blue(), 178), Qt::black)));

    // Raised again first, so that the next image shows the fade of the disabled state alone. Its
    // alpha of 128 is about half.
    button.setDown(false);
    button.setEnabled(false);
    const QColor disabled = test::render(button, {80, 24}).pixelColor(middle);
    EXPECT_TRUE(test::colorNear(disabled, test::over(QColor(fill.red(), fill.green(), fill.blue(), 128), Qt::black)));
}

TEST(PlainButtonTest, AGradientRunsFromTheTopLeftToTheBottomRightCorner)
{
    PlainButton::Look look = filledLook();
    look.shape = PlainButton::Shape::capsule;
    look.fill = Qt::red;
    look.fillEnd = Qt::blue;
    PlainButton button(QString(), look);
    const QImage image = test::render(button, {120, 30});

    // Both samples lie 16 points in from their end, at half height and so inside the capsule's
    // rounded ends.
    const QColor left = image.pixelColor(16, 15);
    const QColor right = image.pixelColor(104, 15);
    EXPECT_GT(left.red(), left.blue());
    EXPECT_GT(right.blue(), right.red());
}

TEST(PlainButtonTest, ABadgeLetsClicksReachWhatLiesUnderIt)
{
    QWidget parent;
    parent.resize(100, 40);
    PlainButton* badge = PlainButton::badge(QStringLiteral("Running"), filledLook(), &parent);
    PlainButton* button = new PlainButton(QStringLiteral("Running"), filledLook(), {}, &parent);
    badge->setGeometry(0, 0, 50, 40);
    button->setGeometry(50, 0, 50, 40);

    // childAt() passes over widgets that are transparent to the mouse, so over the badge it finds
    // nothing, while the ordinary button with the same label and look is found.
    EXPECT_EQ(parent.childAt(25, 20), nullptr);
    EXPECT_EQ(parent.childAt(75, 20), button);
}

} // namespace
} // namespace corvella
