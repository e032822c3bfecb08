/*
 * Drives the stage of the live grid card with synthetic mouse and drag events and checks the
 * tiles, ghosts and buttons it lays out and the commands it sends. Events go straight to the
 * canvas and are handled before sendEvent returns, so hover and drop target can be read at once.
 * Changes to the store reach the tiles only through the view's queued refresh, which settle() runs
 * and which a hold can put off. The commands end in the recording delegate and leave the store
 * alone unless a test installs onCall. Windows are named by their ids, with 101 in slot 1, 102 in
 * slot 2 and so on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

#include <optional>

#include "DashboardTestSupport.h"
#include "core/Grid.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/LiveGridStageCard.h"
#include "ui/dashboard/MonitorStageCanvas.h"
#include "ui/dashboard/MonitorStageGeometry.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SpringAnimation.h"

namespace corvella::test {
namespace {

// The dashboard's stage with the sample store.
class Stage : public DashboardTest {
protected:
    MonitorStageCanvas& stageOf(const CorvellaDashboardView& view)
    {
        return cardIn<LiveGridStageCard>(view.body().liveGridStage()).stage();
    }

    // No button is held in this event, so the canvas sees a hover and not the start of a drag.
    static void moveTo(QWidget& widget, QPointF position)
    {
        QMouseEvent move(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
    }

    // Drags `text` onto `position` and drops it there, as a real drag
    // arrives (the drop goes to the widget that took the drag's entry);
    // whether the drop was taken.
    static bool drop(QWidget& widget, QPointF position, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        // Qt passes the later drag events to the widget that accepted the entry, so leaving out
        // this event would leave the drop without a receiver.
        QDragEnterEvent enter(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &enter);
        QDragMoveEvent move(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
        QDropEvent event(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out refused, so that being accepted afterwards can only mean that a
        // handler took the drop.
        event.setAccepted(false);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }

    // Returns a copy, which does not follow the stage: after a change of hover, zoom or drop
    // target the tile has to be fetched again. An unknown id throws, which fails the running test
    // instead of handing back an empty tile.
    static MonitorStageCanvas::Tile tileOf(const MonitorStageCanvas& stage, std::uint32_t windowID)
    {
        for (const MonitorStageCanvas::Tile& tile : stage.tiles()) {
            if (tile.view.slot.id == windowID) {
                return tile;
            }
        }
        throw std::logic_error("no such tile");
    }
};

TEST_F(Stage, WithoutSlotsNumberedGhostsFillThePresetAndTrustAddsTheLaunchButton)
{
    struct Case {
        LayoutPreset preset;
        bool trusted;
        std::size_t ghosts;
    };
    // The adaptive grid has no fixed number of cells and shows six ghosts when empty, while 2x2
    // shows four. The untrusted case keeps its six ghosts and loses only the launch button.
    for (const Case c : {Case{LayoutPreset::adaptiveGrid, true, 6}, Case{LayoutPreset::grid2x2, true, 4},
                         Case{LayoutPreset::grid3x2, false, 6}}) {
        useSample(PopoverViewMode::compact, c.preset, 0);
        store->setIsTrusted(c.trusted);
        const auto view = makeView();
        const MonitorStageCanvas& stage = stageOf(*view);
        EXPECT_EQ(stage.ghostFrames().size(), c.ghosts) << rawValue(c.preset);
        EXPECT_TRUE(stage.tiles().empty());
        EXPECT_EQ(stage.launchButtonFrame().has_value(), c.trusted);
    }
}

TEST_F(Stage, EachSlotTakesItsCellAndSlotsBeyondThePreviewedPresetGetNoTile)
{
    useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 3);
    const auto three = makeView();
    EXPECT_EQ(stageOf(*three).tiles().size(), 3u);
    EXPECT_TRUE(stageOf(*three).ghostFrames().empty());
    EXPECT_FALSE(stageOf(*three).launchButtonFrame().has_value());

    useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 6);
    const auto six = makeView();
    // The preview wins over the preset in the store: six slots remain there under the adaptive
    // grid, but 2x2 has four cells, so slots 5 and 6 get no tile.
    six->setHoveredPreset(LayoutPreset::grid2x2);
    settle();
    const std::vector<MonitorStageCanvas::Tile> tiles = stageOf(*six).tiles();
    ASSERT_EQ(tiles.size(), 4u);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        EXPECT_EQ(tiles[index].view.slot.id, store->slots()[index].id);
        EXPECT_TRUE(tiles[index].view.isPreviewingHover);
    }
}

TEST_F(Stage, TilesLieInTheirMappedCellsOnTheCentredStage)
{
    useSample(PopoverViewMode::compact, LayoutPreset::grid2x2, 4);
    const auto view = makeView();
    const MonitorStageCanvas& stage = stageOf(*view);
    EXPECT_EQ(stage.height(), 164);
    const QRectF panel = stage.stageRect();
    EXPECT_NEAR(panel.center().x(), stage.width() / 2.0, tolerance);
    // The expected frames come from the same two steps the stage has to combine, Grid::cells in
    // monitor coordinates and then mapRect. The arithmetic of mapRect has its own tests with fixed
    // numbers.
    const std::vector<Rect> cells = Grid::cells(store->activeUsableFrame(), 4, 8, 8, LayoutPreset::grid2x2, 0.55);
    const std::vector<MonitorStageCanvas::Tile> tiles = stage.tiles();
    ASSERT_EQ(tiles.size(), 4u);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        // mapRect answers relative to the stage's own corner, while tile frames are in canvas
        // coordinates, hence the shift by the panel's corner.
        const QRectF mapped = MonitorStageGeometry::mapRect(cells[index], store->activeUsableFrame(), panel.size(), 8)
                                  .translated(panel.topLeft());
        expectNear(tiles[index].frame, mapped, "slot " + std::to_string(index + 1));
    }
}

TEST_F(Stage, AClickFocusesATileAndItsHoverButtonsPromoteOrZoomIt)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);

    click(stage, tileOf(stage, 102).frame.center());
    EXPECT_EQ(delegate.calls, Calls{"triggerFocusWindow(102)"});

    moveTo(stage, tileOf(stage, 102).frame.center());
    const MonitorStageCanvas::Tile hovered = tileOf(stage, 102);
    // Stops the test here if the hover failed, since the button frames dereferenced next are
    // optional.
    ASSERT_TRUE(hovered.view.isHovering);
    delegate.calls.clear();
    // Both clicks use frames from the one copy taken while hovering. That works because the
    // recorded commands change nothing in the store, so the tiles stay where they are.
    click(stage, hovered.view.zoomButtonFrame(hovered.frame)->center());
    click(stage, hovered.view.promoteButtonFrame(hovered.frame)->center());
    EXPECT_EQ(delegate.calls, (Calls{"toggleZoom(102)", "promoteWindow(102)"}));

    // Slot 1 offers no promote button: its place focuses the window.
    moveTo(stage, tileOf(stage, 101).frame.center());
    const MonitorStageCanvas::Tile first = tileOf(stage, 101);
    EXPECT_FALSE(first.view.promoteButtonFrame(first.frame).has_value());
    delegate.calls.clear();
    // One button width and 3 points to the left of the zoom button's centre.
    click(stage, first.view.zoomButtonFrame(first.frame)->center() - QPointF(SlotTileView::buttonSize + 3, 0));
    EXPECT_EQ(delegate.calls, Calls{"triggerFocusWindow(101)"});
}

TEST_F(Stage, ThePointerLeavingTakesTheHoverButtonsAway)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    // The hover comes first so that the leave event has something to clear.
    moveTo(stage, tileOf(stage, 103).frame.center());
    EXPECT_EQ(stage.hoveredSlotID(), 103u);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&stage, &leave);

    EXPECT_EQ(stage.hoveredSlotID(), std::nullopt);
    EXPECT_FALSE(tileOf(stage, 103).view.showsHoverButtons());
}

TEST_F(Stage, TheLaunchButtonOpensAManagedApp)
{
    // The button exists only on a stage without slots, as the tests above show, so the sample must
    // be empty before its frame is dereferenced.
    useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 0);
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    click(stage, stage.launchButtonFrame()->center());
    EXPECT_EQ(delegate.calls, Calls{"triggerLaunchTerminal()"});
}

TEST_F(Stage, ATileDroppedOnAnotherSwapsThemOnceAndOnItselfDoesNothing)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    const QPointF onThird = tileOf(stage, 103).frame.center();

    EXPECT_TRUE(drop(stage, onThird, QStringLiteral("101")));
    // The dragged window comes first and the one under the pointer second. Comparing the whole
    // list also proves that the command was sent once.
    EXPECT_EQ(delegate.calls, Calls{"triggerSwapSlots(101, 103)"});

    delegate.calls.clear();
    EXPECT_FALSE(drop(stage, onThird, QStringLiteral("103")));
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(Stage, DropsOfAnythingButAWindowIdAreRefusedAndAnUnknownIdIsPassedOn)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    const QPointF onSecond = tileOf(stage, 102).frame.center();

    // The text has to be a plain unsigned 32-bit number: a leading space or a sign is refused, and
    // so is 4294967296, which is one more than the largest value and would wrap to 0 if it were
    // cut to 32 bits.
    for (const char* refused : {"abc", "", " 101", "4294967296", "-101"}) {
        EXPECT_FALSE(drop(stage, onSecond, QString::fromUtf8(refused))) << refused;
    }
    // mapRect keeps tiles at least 5 points inside the stage's edge, so (1, 1) lies on none of
    // them.
    EXPECT_FALSE(drop(stage, QPointF(1, 1), QStringLiteral("101"))) << "off the tiles";
    EXPECT_TRUE(delegate.calls.empty());

    // Leading zeros are allowed, so "007" means window 7. The canvas does not look the id up among
    // its slots, which leaves unknown ids to whoever receives the command.
    EXPECT_TRUE(drop(stage, onSecond, QStringLiteral("007")));
    EXPECT_TRUE(drop(stage, onSecond, QStringLiteral("999999")));
    EXPECT_EQ(delegate.calls, (Calls{"triggerSwapSlots(7, 102)", "triggerSwapSlots(999999, 102)"}));
}

TEST_F(Stage, TheTileUnderADragIsTheDropTargetUntilTheDragLeavesIt)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    // The drag events keep only a pointer to this data, so it has to outlive all of them.
    QMimeData data;
    data.setText(QStringLiteral("101"));
    const auto moveDrag = [&](QPointF position) {
        QDragMoveEvent move(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&stage, &move);
        return move.isAccepted();
    };
    // The entry is accepted even though (1, 1) is off the tiles. If it were refused, Qt would not
    // send the moves that later bring the drag over a tile.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&stage, &enter);
    EXPECT_TRUE(enter.isAccepted());

    EXPECT_TRUE(moveDrag(tileOf(stage, 102).frame.center()));
    EXPECT_EQ(stage.dropTargetSlotID(), 102u);
    EXPECT_TRUE(tileOf(stage, 102).view.isDropTargeted);
    EXPECT_TRUE(moveDrag(tileOf(stage, 103).frame.center()));
    EXPECT_EQ(stage.dropTargetSlotID(), 103u);
    // Off the tiles a move is refused and clears the target, but the drag goes on: the next move
    // can set a target again.
    EXPECT_FALSE(moveDrag(QPointF(1, 1)));
    EXPECT_EQ(stage.dropTargetSlotID(), std::nullopt);

    // Aims at a tile once more, so that the leave event has a target to clear.
    moveDrag(tileOf(stage, 103).frame.center());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&stage, &leave);
    EXPECT_EQ(stage.dropTargetSlotID(), std::nullopt);
}

TEST_F(Stage, ADropWhoseCommandReordersTheSlotsLeavesTheTilesUntilTheDragReturns)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    // Swaps the ids of slots 1 and 3 while the drop is still being handled, so the store has 103
    // in front from then on.
    delegate.onCall = [this](const std::string&) {
        std::vector<SlotSnapshot> slots = store->slots();
        std::swap(slots[0].id, slots[2].id);
        store->setSlots(slots);
    };
    // As the canvas's own drag does for its nested event loop.
    QueuedRefresh::Hold drag = view->viewRefresh().hold();

    EXPECT_TRUE(drop(stage, tileOf(stage, 103).frame.center(), QStringLiteral("101")));
    // Even a full settle() must not touch the tiles while the hold lasts; the stage still shows
    // 101 in front although the store has changed.
    settle();
    EXPECT_EQ(stage.tiles().front().view.slot.id, 101u);

    // The refresh put off by the hold was kept and not dropped: after the release it runs and
    // brings 103 to the front.
    drag.release();
    settle();
    EXPECT_EQ(stage.tiles().front().view.slot.id, 103u);
}

TEST_F(Stage, PressingAndMovingATileStartsADragThatSendsNothingByItself)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    const QPointF start = tileOf(stage, 102).frame.center();
    sendMouse(stage, QEvent::MouseButtonPress, start);
    // Two points beyond the distance at which Qt counts a move as a drag; with a distance of 10
    // the pointer moves by 12.
    const QPointF far = start + QPointF(QApplication::startDragDistance() + 2, 0);
    QMouseEvent move(QEvent::MouseMove, far, stage.mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Offscreen the drag returns at once.
    QCoreApplication::sendEvent(&stage, &move);
    // Still on the same tile: without the drag this would be a click.
    ASSERT_TRUE(tileOf(stage, 102).frame.contains(far));
    sendMouse(stage, QEvent::MouseButtonRelease, far);
    settle();

    EXPECT_TRUE(delegate.calls.empty());
    // The drag holds the refresh while it runs. A hold left behind would stop the dashboard from
    // following the store.
    EXPECT_FALSE(view->viewRefresh().isHeld());
    EXPECT_EQ(stage.dropTargetSlotID(), std::nullopt);
}

TEST_F(Stage, TheZoomedTileIsAmberWithAWhiteNumberOnAnAmberBadge)
{
    store->setZoomedWindowID(102);
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    const MonitorStageCanvas::Tile zoomed = tileOf(stage, 102);
    EXPECT_TRUE(zoomed.view.isZoomed);
    EXPECT_FALSE(tileOf(stage, 103).view.isZoomed);
    EXPECT_EQ(zoomed.view.accent(), CorvellaPalette::amber().base);

    const QImage image = render(stage, stage.size());
    // The badge's corner, inside its rounding, beside the number.
    const QPoint badge = (zoomed.frame.topLeft() + QPointF(6 + 3, 6 + 7.5)).toPoint();
    // The two tolerances differ on purpose of the check: the zoomed badge must be within 12 of
    // amber, while the plain one below must be more than 60 away, so a faint amber tint would fail
    // there too.
    EXPECT_TRUE(colorNear(image.pixelColor(badge), CorvellaPalette::amber().base, 12));
    const QPoint plainBadge = (tileOf(stage, 103).frame.topLeft() + QPointF(6 + 3, 6 + 7.5)).toPoint();
    EXPECT_FALSE(colorNear(image.pixelColor(plainBadge), CorvellaPalette::amber().base, 60));
}

TEST_F(Stage, TilesGlideFromWhereTheyWereWhenTheOrderChanges)
{
    useSample(PopoverViewMode::compact, LayoutPreset::adaptiveGrid, 2);
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    // Slot 1's window is focused: its badge is in the brand colour.
    const auto badgeOf = [&](std::uint32_t windowID) {
        return (tileOf(stage, windowID).frame.topLeft() + QPointF(6 + 3, 6 + 7.5)).toPoint();
    };
    // Both points are fixed before the swap, so the later samples look at the same two places
    // however the tiles move.
    const QPoint leftBadge = badgeOf(101);
    const QPoint rightBadge = badgeOf(102);
    const auto brandAt = [&](QPoint badge) {
        return colorNear(render(stage, stage.size()).pixelColor(badge), CorvellaPalette::brand().base, 16);
    };
    ASSERT_TRUE(brandAt(leftBadge));

    // Switched on only after the first layout, so that the one glide to be found is that of the
    // swap.
    Motion::setAnimationsEnabled(true);
    std::vector<SlotSnapshot> slots = store->slots();
    std::swap(slots[0], slots[1]);
    store->setSlots(slots);
    settle();
    // The glide's time, stepped here instead of by the clock.
    auto* glide = stage.findChild<SpringAnimation*>();
    // No animation is found if the tiles were simply put into their new cells.
    ASSERT_NE(glide, nullptr);
    // Paused so that the clock cannot move the glide between the samples; from here only
    // setCurrentTime does.
    glide->pause();

    glide->setCurrentTime(0);
    EXPECT_TRUE(brandAt(leftBadge)) << "the focused tile jumped to its new cell";
    // A tenth of the way in, the focused badge must have left its old place without having reached
    // the new one, so neither point shows the brand colour.
    glide->setCurrentTime(glide->duration() / 10);
    EXPECT_FALSE(brandAt(leftBadge)) << "the focused tile never left";
    EXPECT_FALSE(brandAt(rightBadge)) << "the focused tile jumped to its new cell";
    glide->setCurrentTime(glide->duration());
    EXPECT_TRUE(brandAt(rightBadge)) << "the focused tile never arrived";
}

} // namespace
} // namespace corvella::test
