/*
 * Checks the dashboard as one widget over a sample store: the drawer and its fade, the held
 * refresh, wheel scrolling, and painting in both schemes. Store changes reach plain values such as
 * the header's at once, while changes of structure, such as the drawer or the kind of body, wait
 * for the queued refresh. The tests therefore change the store, check what must not have moved yet
 * where that matters, and call settle before they look at the new structure.
 */
#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include "DashboardTestSupport.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/DashboardBody.h"
#include "ui/dashboard/FloatingPopoverPanel.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/FadeTransition.h"
#include "ui/design/Motion.h"
#include "ui/design/OverlayScrollView.h"
#include "ui/design/SystemColors.h"

namespace corvella::test {
namespace {

using Dashboard = DashboardTest;

TEST_F(Dashboard, TheDrawerAppearsBetweenHeaderAndBodyAfterTheTurnItWasAskedFor)
{
    const auto view = makeView();
    EXPECT_FALSE(view->isDrawerShown());

    store->setShowStudioDrawer(true);
    // Values change at once, the drawer with the next refresh.
    EXPECT_EQ(view->header().studioPill().look().foreground, CorvellaPalette::accentTextBlue(ColorScheme::dark));
    EXPECT_FALSE(view->isDrawerShown());
    settle();

    ASSERT_TRUE(view->isDrawerShown());
    EXPECT_GT(view->drawer().y(), view->header().geometry().bottom());
    // The body's origin is mapped into the view because geometry() is relative to a widget's
    // parent, and the body need not be a direct child of the view.
    EXPECT_LT(view->drawer().geometry().bottom(), view->body().mapTo(view.get(), QPoint()).y());

    store->setShowStudioDrawer(false);
    settle();
    EXPECT_FALSE(view->isDrawerShown());
}

TEST_F(Dashboard, TheDrawerFadesInAsItComesAndAPictureOfItFadesOutAsItGoes)
{
    const auto view = makeView();
    // The fade runs only with animations on. The test then moves it by setCurrentTime instead of
    // waiting, so the opacities it reads do not depend on the machine's speed.
    Motion::setAnimationsEnabled(true);
    FadeTransition& fade = view->drawerFade();
    const auto opacity = [](const QWidget& widget) {
        const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget.graphicsEffect());
        // A widget without an opacity effect counts as fully opaque, which is also how the drawer
        // ends up after its fade.
        return effect != nullptr ? effect->opacity() : 1.0;
    };

    store->setShowStudioDrawer(true);
    settle();
    ASSERT_TRUE(view->isDrawerShown());
    ASSERT_NE(fade.running(), nullptr);
    EXPECT_EQ(fade.running()->duration(), FloatingPopoverPanel::resizeDuration);
    EXPECT_EQ(opacity(view->drawer()), 0);
    fade.running()->setCurrentTime(FloatingPopoverPanel::resizeDuration / 2);
    EXPECT_NEAR(opacity(view->drawer()), 0.5, 0.01);  // halfway along ease-in-ease-out
    fade.running()->setCurrentTime(FloatingPopoverPanel::resizeDuration);
    // At its end the fade takes the effect off the drawer instead of leaving one at full opacity.
    EXPECT_EQ(view->drawer().graphicsEffect(), nullptr);

    // Place and picture are taken while the drawer is still in the layout; after the next refresh
    // neither could be read from it.
    const QRect drawerPlace = view->drawer().geometry();
    const QImage shown = view->grab(drawerPlace).toImage();
    store->setShowStudioDrawer(false);
    settle();
    // The drawer leaves the layout at once; a picture of its place as it
    // showed stays there.
    EXPECT_FALSE(view->isDrawerShown());
    const QLabel* picture = fade.leavingPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), drawerPlace);
    EXPECT_EQ(picture->pixmap().toImage(), shown);
    EXPECT_EQ(opacity(*picture), 1);
    fade.running()->setCurrentTime(FloatingPopoverPanel::resizeDuration);
    // The picture lasts only as long as the fade, so the pointer taken above must not be used from
    // here on.
    EXPECT_EQ(fade.leavingPicture(), nullptr);
}

TEST_F(Dashboard, NothingChangesShapeWhileAMenuOrDragHoldsTheRefresh)
{
    const auto view = makeView();
    // Kept to tell by address whether the body was replaced; after the switch only the address is
    // compared, not the contents.
    DashboardBody& compact = view->body();
    // Stands for the open menu or the drag. While it is held, even settle must not let a change of
    // structure through; the changes stay pending and are applied after release.
    QueuedRefresh::Hold menu = view->viewRefresh().hold();

    store->setViewMode(PopoverViewMode::bento);
    store->setIsTrusted(false);
    settle();
    EXPECT_EQ(&view->body(), &compact);
    EXPECT_TRUE(compact.accessibilityBanner().isHidden());
    // The header is no list: it shows the new mode at once.
    EXPECT_EQ(view->header().values().viewMode, PopoverViewMode::bento);

    menu.release();
    settle();
    EXPECT_NE(&view->body(), &compact);
    EXPECT_FALSE(view->body().accessibilityBanner().isHidden());
}

// The body scrolls when the panel is shorter than it; a wheel over any of its
// controls on the way scrolls it and sends nothing.
TEST_F(Dashboard, AWheelOverAnyControlOfTheBodyScrollsItAndSendsNothing)
{
    for (PopoverViewMode mode : {PopoverViewMode::compact, PopoverViewMode::bento}) {
        SCOPED_TRACE(std::string(rawValue(mode)));
        useSample(mode, LayoutPreset::adaptiveGrid, 6);
        const auto view = makeView();
        // Half the height leaves the body taller than its viewport. The check that the bar's
        // maximum is above 0 keeps the test from running with nothing to scroll.
        view->resize(view->width(), view->height() / 2);
        settle();
        auto* scroll = view->findChild<OverlayScrollView*>();
        ASSERT_NE(scroll, nullptr);
        QScrollBar& bar = *scroll->verticalScrollBar();
        ASSERT_GT(bar.maximum(), 0);
        const QList<QWidget*> controls = scroll->content()->findChildren<QWidget*>();
        ASSERT_FALSE(controls.isEmpty());
        for (QWidget* control : controls) {
            // Back to the top for each control, or the distance scrolled by an earlier wheel would
            // make the check pass by itself.
            bar.setValue(0);
            test::wheelDown(*control, QRectF(control->rect()).center());
            EXPECT_GT(bar.value(), 0) << control->metaObject()->className();
        }
        EXPECT_EQ(delegate.calls, Calls{});
    }
}

TEST_F(Dashboard, PaintsTheBackdropInsideRoundedCornersInBothSchemes)
{
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        const auto view = makeView(scheme);
        // Magenta fills what the dashboard leaves unpainted, so a magenta corner pixel lies
        // outside the rounded shape.
        const QImage image = render(*view, view->size(), Qt::magenta);

        EXPECT_TRUE(colorNear(image.pixelColor(0, 0), Qt::magenta)) << "the corner stays clear";
        const CorvellaPopoverBackdrop::Colors backdrop = CorvellaPopoverBackdrop::colors(scheme);
        // This pixel is near the top edge, where the start colour laid over the base is expected;
        // the tolerance leaves room for a small shift along the gradient.
        EXPECT_TRUE(colorNear(image.pixelColor(20, 3), over(backdrop.gradientStart, backdrop.base), 8));
    }
}

TEST_F(Dashboard, ASchemeChangeRecoloursEveryPart)
{
    const auto view = makeView(ColorScheme::dark);

    view->setColorScheme(ColorScheme::light);

    // There is no settle before these checks: the scheme must reach header, footer and stage
    // within the call itself.
    EXPECT_EQ(view->header().paneCountPill().look().fill, CorvellaPalette::selectionBlueFill(ColorScheme::light));
    EXPECT_EQ(view->footer().quitButton().look().foreground, SystemColors::primary(ColorScheme::light));
    EXPECT_EQ(view->body().liveGridStage().colorScheme(), ColorScheme::light);
    const QImage image = render(*view, view->size());
    const CorvellaPopoverBackdrop::Colors light = CorvellaPopoverBackdrop::colors(ColorScheme::light);
    EXPECT_TRUE(colorNear(image.pixelColor(20, 3), over(light.gradientStart, light.base), 8));
}

} // namespace
} // namespace corvella::test
