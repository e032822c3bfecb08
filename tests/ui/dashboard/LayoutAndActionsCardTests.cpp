/*
 * Checks the card that holds the four preset tiles, the quick action buttons and the undo row.
 * Hovering a tile is state of the dashboard view, which passes it on to the live grid stage in a
 * later refresh, whereas a click goes to the delegate as a command. Tests that change the store or
 * the hover therefore call settle() before they read a card's inputs or labels.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>

#include <cstdlib>

#include "DashboardTestSupport.h"
#include "ui/dashboard/LayoutAndActionsCard.h"
#include "ui/dashboard/QuickActionIconButton.h"
#include "ui/design/CorvellaPalette.h"

namespace corvella::test {
namespace {

class LayoutCard : public DashboardTest {
protected:
    LayoutAndActionsCard& cardOf(const CorvellaDashboardView& view)
    {
        return cardIn<LayoutAndActionsCard>(view.body().layoutAndActions());
    }

    // Sends the event straight to the widget and returns once it is handled, so a test decides the
    // exact order of enter and leave without moving a real pointer.
    static void enter(QWidget& widget)
    {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(&widget, &event);
    }

    static void leave(QWidget& widget)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &event);
    }
};

TEST_F(LayoutCard, TheActivePresetsTileIsSelectedAndTheFourShareTheRowEqually)
{
    store->setLayoutPreset(LayoutPreset::grid2x2);
    const auto view = makeView();
    const auto& tiles = cardOf(*view).presetTiles();
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        EXPECT_EQ(tiles[index]->preset(), allLayoutPresets[index]);
        // Tiles stand in the order of allLayoutPresets, where grid2x2 has index 2.
        EXPECT_EQ(tiles[index]->isSelected(), index == 2) << index;
        // Widgets have whole-pixel widths: the row's remainder goes to some.
        EXPECT_LE(std::abs(tiles[index]->width() - tiles[0]->width()), 1) << index;
        EXPECT_EQ(tiles[index]->toolTip().toStdString(), subtitle(allLayoutPresets[index]));
    }
}

TEST_F(LayoutCard, ClickingAPresetTileSelectsItsPreset)
{
    const auto view = makeView();
    clickCentre(*cardOf(*view).presetTiles()[3]);
    EXPECT_EQ(delegate.calls, Calls{"triggerSelectPreset(mainAndStack)"});
}

TEST_F(LayoutCard, HoveringFollowsThePointerAcrossTilesWhateverOrderEnterAndLeaveArriveIn)
{
    // Hovering has to work without a delegate, as it previews a preset and sends no command.
    store->setDelegate(nullptr);
    const auto view = makeView();
    const auto& tiles = cardOf(*view).presetTiles();

    enter(*tiles[0]);
    EXPECT_EQ(view->hoveredPreset(), LayoutPreset::adaptiveGrid);
    // Straight onto the next tile: its enter comes before the first's leave.
    enter(*tiles[1]);
    // This late leave belongs to tile 0 while tile 1 is already hovered. A leave may clear only
    // its own tile's preset; clearing whatever is set would drop the preview under the pointer.
    leave(*tiles[0]);
    EXPECT_EQ(view->hoveredPreset(), LayoutPreset::grid3x2);
    // The view's hovered preset changes at once, but the stage gets it in the queued refresh.
    settle();
    EXPECT_EQ(view->body().liveGridStage().inputs().hoveredPreset, LayoutPreset::grid3x2);
    // And the usual order.
    leave(*tiles[1]);
    enter(*tiles[2]);
    EXPECT_EQ(view->hoveredPreset(), LayoutPreset::grid2x2);

    // Nothing is entered after this leave, so the preview has to end.
    leave(*tiles[2]);
    EXPECT_EQ(view->hoveredPreset(), std::nullopt);
    settle();
    EXPECT_EQ(view->body().liveGridStage().inputs().hoveredPreset, std::nullopt);
}

TEST_F(LayoutCard, TheZoomButtonOffersRestoreInAmberWhileAWindowIsZoomed)
{
    const auto view = makeView();
    // The same reference is read again after the refresh, so the button must be updated in place
    // and not replaced.
    QuickActionIconButton& zoom = cardOf(*view).zoomButton();
    EXPECT_EQ(zoom.values().label, QStringLiteral("Zoom"));
    EXPECT_EQ(zoom.values().symbol, "arrow.up.left.and.arrow.down.right");
    EXPECT_FALSE(zoom.values().highlighted);
    EXPECT_EQ(zoom.toolTip().toStdString(), "Zoom (Ctrl+Alt+Z)");

    store->setZoomedWindowID(101);
    settle();
    EXPECT_EQ(zoom.values().label, QStringLiteral("Restore"));
    EXPECT_EQ(zoom.values().symbol, "arrow.down.right.and.arrow.up.left");
    EXPECT_EQ(zoom.look().foreground, CorvellaPalette::amber().base);
    EXPECT_EQ(zoom.toolTip().toStdString(), "Restore (Ctrl+Alt+Z)");
}

TEST_F(LayoutCard, EachButtonSendsItsCommand)
{
    const auto view = makeView();
    LayoutAndActionsCard& card = cardOf(*view);
    clickCentre(card.tileNowButton());
    clickCentre(card.zoomButton());
    clickCentre(card.promoteButton());
    clickCentre(card.rotateButton());
    clickCentre(card.undoButton());
    EXPECT_EQ(delegate.calls,
              (Calls{"tileNow()", "toggleZoom(none)", "promoteWindow(none)", "rotateSlots()", "undoLastTile()"}));
}

TEST_F(LayoutCard, TheUndoRowShowsOnlyWithAnUndoSetAndCountsItsWindows)
{
    // Only a count of 1 takes the singular; 0 is plural like 4.
    EXPECT_EQ(UndoButton::countText(1).toStdString(), "1 window");
    EXPECT_EQ(UndoButton::countText(0).toStdString(), "0 windows");
    EXPECT_EQ(UndoButton::countText(4).toStdString(), "4 windows");

    const auto view = makeView();
    LayoutAndActionsCard& card = cardOf(*view);
    // isHidden() tells whether the row itself was hidden, whatever the state of its parents.
    EXPECT_FALSE(card.undoButton().isHidden());
    EXPECT_EQ(card.undoButton().count(), 3);
    // Measured while the row is shown, so the comparison at the end proves that the hidden row
    // gives up its height.
    const int withUndo = card.sizeHint().height();

    store->setCanUndo(false);
    // This turn runs the refresh that hides the row.
    settle();
    // The hidden row's layout request reaches the card a turn later.
    settle();
    EXPECT_TRUE(card.undoButton().isHidden());
    EXPECT_LT(card.sizeHint().height(), withUndo);
}

TEST_F(LayoutCard, AnEmptyShortcutStillGetsABlankCapAndEmptyParentheses)
{
    const auto view = makeView();
    LayoutAndActionsCard& card = cardOf(*view);
    // A copy of the current inputs is altered and handed directly to the card, past the store, so
    // just the two shortcuts differ from a normal card.
    LayoutAndActionsInputs inputs = view->body().layoutAndActions().inputs();
    inputs.tileShortcut.clear();
    inputs.rotateShortcut.clear();
    card.setInputs(inputs);
    EXPECT_EQ(card.rotateButton().toolTip().toStdString(), "Rotate ()");

    // The blank cap lightens the gradient just inside the right padding.
    const TileNowButton& tileNow = card.tileNowButton();
    const QImage image = render(card, card.size());
    const QPoint right = tileNow.mapTo(&card, QPoint(tileNow.width(), tileNow.height() / 2));
    // Both samples are measured from the button's right edge at half height. On a button 200
    // pixels wide they fall at x = 185, on the cap, and x = 195, in the padding.
    const QColor onCap = image.pixelColor(right - QPoint(10 + 5, 0));
    const QColor inPadding = image.pixelColor(right - QPoint(5, 0));
    // The channel sums must differ by more than 30, so a padding pixel summing to 300 needs a cap
    // pixel of at least 331.
    EXPECT_GT(onCap.red() + onCap.green() + onCap.blue(), inPadding.red() + inPadding.green() + inPadding.blue() + 30);
}

} // namespace
} // namespace corvella::test
