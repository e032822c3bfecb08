/*
 * Checks how the scroll view sizes its content, keeps its scroll range and position, and shows
 * them in the overlay knob. Each test fills a view of 300 x 200 with rows 40 high, lets the queued
 * layout work finish, and then compares the geometry with sums that follow from the row count.
 * Scrolling goes through the vertical scroll bar or through mouse events sent to the scroller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "DesignTestSupport.h"
#include "ui/design/OverlayScrollView.h"
#include "ui/design/OverlayScroller.h"

namespace corvella {
namespace {

// A column of fixed-height rows.
class Rows : public QWidget {
public:
    explicit Rows(int count)
    {
        auto* layout = new QVBoxLayout(this);
        // Without margins and spacing the height is exactly 40 per row, which the expected ranges
        // below rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int index = 0; index < count; ++index) {
            add();
        }
    }

    void add()
    {
        auto* row = new QLabel(QStringLiteral("row"));
        row->setFixedHeight(40);
        layout()->addWidget(row);
    }
};

// The view is shown because layout and scroll ranges are settled for visible widgets. Five rows
// fill its height; more make it scroll.
class OverlayScrollViewTest : public ::testing::Test {
protected:
    OverlayScrollViewTest()
    {
        view.resize(300, 200);
        view.show();
    }

    Rows* setRows(int count)
    {
        auto* rows = new Rows(count);
        view.setContent(rows);
        settle();
        return rows;
    }

    // Runs the queued work of a layout change: rows added to a visible widget
    // are shown by a queued call, which asks for layout once more.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
    }

    QScrollBar& bar() { return *view.verticalScrollBar(); }

    // Declared before the view, so it is in force while the view is built and until after it is
    // destroyed.
    test::AnimationsOff animationsOff;
    OverlayScrollView view{ColorScheme::dark};
};

TEST_F(OverlayScrollViewTest, ShortContentSitsAtTheTopAtItsOwnHeight)
{
    Rows* rows = setRows(2);

    // Two rows make 80: the content takes the full width but is not stretched to the 200 of the
    // view.
    EXPECT_EQ(rows->geometry(), QRect(0, 0, 300, 80));
    EXPECT_EQ(bar().maximum(), 0);
    EXPECT_FALSE(view.scroller().isScrollable());
    EXPECT_FALSE(view.scroller().isShown());
}

TEST_F(OverlayScrollViewTest, TallContentScrollsVerticallyOnly)
{
    Rows* rows = setRows(10);

    EXPECT_EQ(rows->width(), 300);
    EXPECT_EQ(bar().maximum(), 400 - 200);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);

    bar().setValue(150);
    EXPECT_EQ(rows->y(), -150);
    EXPECT_TRUE(view.scroller().isShown());
}

TEST_F(OverlayScrollViewTest, TheRangeFollowsTheContentAndKeepsThePosition)
{
    Rows* rows = setRows(10);
    bar().setValue(100);

    rows->add();
    rows->add();
    // The new rows count towards the height and the range only after the queued layout has run.
    settle();

    EXPECT_EQ(rows->height(), 480);
    // Twelve rows are 480 high, less the 200 visible. The position of 100 still lies inside the
    // longer range, so it must not move.
    EXPECT_EQ(bar().maximum(), 280);
    EXPECT_EQ(bar().value(), 100);
}

TEST_F(OverlayScrollViewTest, NarrowingTheViewNarrowsTheContent)
{
    Rows* rows = setRows(3);
    view.resize(180, 200);
    settle();

    EXPECT_EQ(rows->width(), 180);
}

TEST_F(OverlayScrollViewTest, TheAreaDrawsNoBackgroundOrFrame)
{
    setRows(2);
    EXPECT_EQ(view.frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(view.viewport()->autoFillBackground());
    EXPECT_FALSE(view.content()->autoFillBackground());
}

TEST_F(OverlayScrollViewTest, TheKnobReflectsThePosition)
{
    setRows(10);
    OverlayScroller& scroller = view.scroller();

    // The knob is measured at both ends of the range. With 2 points left free at each end the
    // track is 196, and half of the content is visible, so the knob is 98 high: it spans 2 to 100
    // at the top and 100 to 198 at the bottom.
    const QRectF top = scroller.knobRect();
    bar().setValue(bar().maximum());
    const QRectF bottom = scroller.knobRect();

    EXPECT_NEAR(top.height(), (200 - 4) * 200.0 / 400, 0.5); // visible share of the track
    EXPECT_NEAR(top.top(), 2, 0.01);
    EXPECT_NEAR(bottom.bottom(), 198, 0.01);
    EXPECT_EQ(scroller.geometry(), QRect(300 - OverlayScroller::scrollerWidth, 0, OverlayScroller::scrollerWidth, 200));
}

TEST_F(OverlayScrollViewTest, DraggingTheKnobScrolls)
{
    setRows(10);
    bar().setValue(1); // shows the knob, which then takes presses
    OverlayScroller& scroller = view.scroller();
    const QRectF knob = scroller.knobRect();

    test::sendMouse(scroller, QEvent::MouseButtonPress, knob.center());
    // A move has no button of its own; the held left button goes in the button state. Only the
    // local position advances by 49, the global one stays at the press.
    QMouseEvent move(QEvent::MouseMove, knob.center() + QPointF(0, 49), scroller.mapToGlobal(knob.center()),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scroller, &move);
    // Released where the move ended. From the initial value of 1, 49 x 200 / 98 adds 100, which
    // the tolerance of 2 covers.
    test::sendMouse(scroller, QEvent::MouseButtonRelease, knob.center() + QPointF(0, 49));

    // 49 of the 98 points of travel: half the range.
    EXPECT_NEAR(bar().value(), 100, 2);
}

} // namespace
} // namespace corvella
