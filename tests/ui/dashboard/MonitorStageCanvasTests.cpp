#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

#include <cmath>
#include <limits>
#include <optional>

#include "DashboardTestSupport.h"
#include "ui/QueuedRefresh.h"
#include "ui/dashboard/LiveGridStageCard.h"
#include "ui/dashboard/LiveGridStageView.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SpringAnimation.h"

namespace corvella::test {
namespace {

constexpr double tolerance = 0.01;

void expectNear(const QRectF& actual, const QRectF& expected, const std::string& label)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << label;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << label;
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << label;
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << label;
}

TEST(MonitorStageGeometry, TheStageIsTheLargestRectangleOfTheFramesAspectCentredInTheCanvas)
{
    struct Case {
        const char* label;
        Rect frame;
        QSizeF canvas;
        QRectF expected;
    };
    const Case cases[] = {
        {"full height in a wide canvas", {0, 25, 2560, 1415}, {300, 164}, {1.6466, 0, 296.7067, 164}},
        {"an ultra-wide frame is held at 2.4", {0, 0, 5120, 1440}, {600, 224}, {31.2, 0, 537.6, 224}},
        {"a tall frame is held at 0.55", {0, 0, 1000, 4000}, {300, 164}, {104.9, 0, 90.2, 164}},
        {"full width in a narrow canvas", {0, 0, 2000, 1000}, {100, 164}, {0, 57, 100, 50}},
        {"an empty canvas keeps a point", {0, 0, 2560, 1415}, {0, 0}, {0, 0.2236, 1, 0.5527}},
    };
    for (const Case& c : cases) {
        expectNear(MonitorStageGeometry::stageRect(c.frame, c.canvas), c.expected, c.label);
    }
}

TEST(MonitorStageGeometry, AFrameWithoutAreaGivesWayToTheFallback)
{
    const Rect usable{0, 25, 2560, 1415};
    EXPECT_EQ(MonitorStageGeometry::sourceFrame(usable), usable);
    for (const Rect empty : {Rect{}, Rect{0, 0, 0, 900}, Rect{0, 0, 1440, -900},
                             Rect{0, 0, std::numeric_limits<double>::quiet_NaN(), 900}}) {
        EXPECT_EQ(MonitorStageGeometry::sourceFrame(empty), MonitorStageGeometry::fallbackFrame);
    }
}

TEST(MonitorStageGeometry, CellsAreInsetByAShareOfTheGapBetweenItsBounds)
{
    struct Case {
        double gap;
        double inset;
    };
    const Case cases[] = {{0, 0.5},   {-4, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 0.5},
                          {4, 1.5},   {8, 1.76}, {10, 2.2},
                          {13.64, 3}, {20, 3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(MonitorStageGeometry::tileInset(c.gap), c.inset, 1e-9) << c.gap;
    }
}

TEST(MonitorStageGeometry, MapRectScalesIntoTheStageInsideItsEdgeAndInsets)
{
    const Rect frame{0, 25, 2560, 1415};
    const QSizeF stage{296.7067, 164};
    // The left half of the frame with a gap of 8 (inset 1.76).
    expectNear(MonitorStageGeometry::mapRect({0, 25, 1280, 1415}, frame, stage, 8),
               {6.76, 6.76, 143.3534 - 3.52, 154 - 3.52}, "left half");
    // A sliver keeps 8 points a side before the inset (gap 0: 0.5).
    expectNear(MonitorStageGeometry::mapRect({2550, 1430, 2, 2}, frame, stage, 0),
               {5 + 2550.0 / 2560 * 286.7067 + 0.5, 5 + 1405.0 / 1415 * 154 + 0.5, 7, 7}, "sliver");
}

TEST(SlotDragPayload, ADraggedTileCarriesItsWindowIdInDecimalDigits)
{
    EXPECT_EQ(SlotDragPayload::text(4711), QStringLiteral("4711"));
    EXPECT_EQ(SlotDragPayload::text(0), QStringLiteral("0"));
    EXPECT_EQ(SlotDragPayload::parse(SlotDragPayload::text(4294967295u)), 4294967295u);
}

TEST(SlotDragPayload, OnlyAnOptionalPlusAndAsciiDigitsUpToThirtyTwoBitsParse)
{
    struct Case {
        const char16_t* text;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {u"4711", 4711},
        {u"007", 7},
        {u"+12", 12},
        {u"0", 0},
        {u"4294967295", 4294967295u},
        {u"00000000004294967295", 4294967295u},
        {u"4294967296", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"++1", std::nullopt},
        {u"-1", std::nullopt},
        {u" 12", std::nullopt},
        {u"12 ", std::nullopt},
        {u"12\n", std::nullopt},
        {u"\t12", std::nullopt},
        {u"1 2", std::nullopt},
        {u"abc", std::nullopt},
        {u"0x1F", std::nullopt},
        {u"1e3", std::nullopt},
        {u"12.0", std::nullopt},
        {u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits
        {u"\uFF11\uFF12", std::nullopt}, // full-width digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SlotDragPayload::parse(text), c.expected) << text.toStdString();
    }
}

struct VisibilityCase {
    const char* label;
    double width;
    double height;
    int slotNumber;
    bool hovering;
    bool previewing;
    bool promote;
    bool zoom;
    bool title;
    bool compact;
};

TEST(SlotTileView, ButtonsShowOnHoverOfWideTilesOutsideAPreviewAndTitlesOnTallTiles)
{
    const VisibilityCase cases[] = {
        {"hovered, large, slot 2", 140, 80, 2, true, false, true, true, true, false},
        {"slot 1 has no promote button", 140, 80, 1, true, false, false, true, true, false},
        {"not hovered", 140, 80, 2, false, false, false, false, true, false},
        {"while previewing", 140, 80, 2, true, true, false, false, true, false},
        {"narrower than 72", 71.9, 80, 2, true, false, false, false, true, true},
        {"exactly 72 wide", 72, 80, 2, true, false, true, true, true, true},
        {"lower than 40 has no title", 140, 39.9, 2, true, false, true, true, false, true},
        {"exactly 40 high", 140, 40, 2, false, false, false, false, true, true},
        {"narrower than 86 is compact", 85.9, 80, 2, false, false, false, false, true, true},
        {"lower than 48 is compact", 140, 47.9, 2, false, false, false, false, true, true},
        {"86 by 48 is full size", 86, 48, 2, false, false, false, false, true, false},
    };
    for (const VisibilityCase& c : cases) {
        SlotTileView view;
        view.slot.slotNumber = c.slotNumber;
        view.tileWidth = c.width;
        view.tileHeight = c.height;
        view.isHovering = c.hovering;
        view.isPreviewingHover = c.previewing;
        EXPECT_EQ(view.showsPromoteButton(), c.promote) << c.label;
        EXPECT_EQ(view.showsHoverButtons(), c.zoom) << c.label;
        EXPECT_EQ(view.showsTitle(), c.title) << c.label;
        EXPECT_EQ(view.isCompact(), c.compact) << c.label;
        const QRectF frame(0, 0, c.width, c.height);
        EXPECT_EQ(view.zoomButtonFrame(frame).has_value(), c.zoom) << c.label;
        EXPECT_EQ(view.promoteButtonFrame(frame).has_value(), c.promote) << c.label;
    }
}

TEST(SlotTileView, TheAccentTellsZoomedFromFocusedFromTheAppsOwn)
{
    SlotTileView view;
    view.slot.bundleID = "com.mitchellh.ghostty";
    EXPECT_EQ(view.accent(), CorvellaPalette::terminalAccent("com.mitchellh.ghostty"));
    view.slot.isFocused = true;
    EXPECT_EQ(view.accent(), CorvellaPalette::brand().base);
    view.isZoomed = true;
    EXPECT_EQ(view.accent(), CorvellaPalette::amber().base);
    EXPECT_STREQ(view.zoomSymbol(), "arrow.down.right.and.arrow.up.left");
    EXPECT_EQ(view.zoomToolTip(), QStringLiteral("Restore from Zoom"));
    view.isZoomed = false;
    EXPECT_STREQ(view.zoomSymbol(), "arrow.up.left.and.arrow.down.right");
    EXPECT_EQ(view.zoomToolTip(), QStringLiteral("Zoom Window"));
}

TEST(SlotTileView, TheToolTipNamesTheAppTheTitleAndTheSlot)
{
    SlotTileView view;
    view.slot.appName = "Ghostty";
    view.slot.title = "  zsh — api-server \n";
    view.slot.slotNumber = 2;
    EXPECT_EQ(view.toolTip().toStdString(), "Ghostty — zsh — api-server (Slot 2)");
    view.slot.title = " \t";
    EXPECT_EQ(view.toolTip().toStdString(), "Ghostty — Ghostty (Slot 2)");
}

// The dashboard's stage with the sample store.
class Stage : public DashboardTest {
protected:
    MonitorStageCanvas& stageOf(const CorvellaDashboardView& view)
    {
        return cardIn<LiveGridStageCard>(view.body().liveGridStage()).stage();
    }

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
        QDragEnterEvent enter(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &enter);
        QDragMoveEvent move(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
        QDropEvent event(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&widget, &event);
        return event.isAccepted();
    }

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
    const std::vector<Rect> cells = Grid::cells(store->activeUsableFrame(), 4, 8, 8, LayoutPreset::grid2x2, 0.55);
    const std::vector<MonitorStageCanvas::Tile> tiles = stage.tiles();
    ASSERT_EQ(tiles.size(), 4u);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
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
    ASSERT_TRUE(hovered.view.isHovering);
    delegate.calls.clear();
    click(stage, hovered.view.zoomButtonFrame(hovered.frame)->center());
    click(stage, hovered.view.promoteButtonFrame(hovered.frame)->center());
    EXPECT_EQ(delegate.calls, (Calls{"toggleZoom(102)", "promoteWindow(102)"}));

    // Slot 1 offers no promote button: its place focuses the window.
    moveTo(stage, tileOf(stage, 101).frame.center());
    const MonitorStageCanvas::Tile first = tileOf(stage, 101);
    EXPECT_FALSE(first.view.promoteButtonFrame(first.frame).has_value());
    delegate.calls.clear();
    click(stage, first.view.zoomButtonFrame(first.frame)->center() - QPointF(SlotTileView::buttonSize + 3, 0));
    EXPECT_EQ(delegate.calls, Calls{"triggerFocusWindow(101)"});
}

TEST_F(Stage, ThePointerLeavingTakesTheHoverButtonsAway)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    moveTo(stage, tileOf(stage, 103).frame.center());
    EXPECT_EQ(stage.hoveredSlotID(), 103u);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&stage, &leave);

    EXPECT_EQ(stage.hoveredSlotID(), std::nullopt);
    EXPECT_FALSE(tileOf(stage, 103).view.showsHoverButtons());
}

TEST_F(Stage, TheLaunchButtonOpensAManagedApp)
{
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

    for (const char* refused : {"abc", "", " 101", "4294967296", "-101"}) {
        EXPECT_FALSE(drop(stage, onSecond, QString::fromUtf8(refused))) << refused;
    }
    EXPECT_FALSE(drop(stage, QPointF(1, 1), QStringLiteral("101"))) << "off the tiles";
    EXPECT_TRUE(delegate.calls.empty());

    EXPECT_TRUE(drop(stage, onSecond, QStringLiteral("007")));
    EXPECT_TRUE(drop(stage, onSecond, QStringLiteral("999999")));
    EXPECT_EQ(delegate.calls, (Calls{"triggerSwapSlots(7, 102)", "triggerSwapSlots(999999, 102)"}));
}

TEST_F(Stage, TheTileUnderADragIsTheDropTargetUntilTheDragLeavesIt)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    QMimeData data;
    data.setText(QStringLiteral("101"));
    const auto moveDrag = [&](QPointF position) {
        QDragMoveEvent move(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&stage, &move);
        return move.isAccepted();
    };
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&stage, &enter);
    EXPECT_TRUE(enter.isAccepted());

    EXPECT_TRUE(moveDrag(tileOf(stage, 102).frame.center()));
    EXPECT_EQ(stage.dropTargetSlotID(), 102u);
    EXPECT_TRUE(tileOf(stage, 102).view.isDropTargeted);
    EXPECT_TRUE(moveDrag(tileOf(stage, 103).frame.center()));
    EXPECT_EQ(stage.dropTargetSlotID(), 103u);
    EXPECT_FALSE(moveDrag(QPointF(1, 1)));
    EXPECT_EQ(stage.dropTargetSlotID(), std::nullopt);

    moveDrag(tileOf(stage, 103).frame.center());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&stage, &leave);
    EXPECT_EQ(stage.dropTargetSlotID(), std::nullopt);
}

TEST_F(Stage, ADropWhoseCommandReordersTheSlotsLeavesTheTilesUntilTheDragReturns)
{
    const auto view = makeView();
    MonitorStageCanvas& stage = stageOf(*view);
    delegate.onCall = [this](const std::string&) {
        std::vector<SlotSnapshot> slots = store->slots();
        std::swap(slots[0].id, slots[2].id);
        store->setSlots(slots);
    };
    // As the canvas's own drag does for its nested event loop.
    QueuedRefresh::Hold drag = view->viewRefresh().hold();

    EXPECT_TRUE(drop(stage, tileOf(stage, 103).frame.center(), QStringLiteral("101")));
    settle();
    EXPECT_EQ(stage.tiles().front().view.slot.id, 101u);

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
    const QPointF far = start + QPointF(QApplication::startDragDistance() + 2, 0);
    QMouseEvent move(QEvent::MouseMove, far, stage.mapToGlobal(far), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Offscreen the drag returns at once.
    QCoreApplication::sendEvent(&stage, &move);
    // Still on the same tile: without the drag this would be a click.
    ASSERT_TRUE(tileOf(stage, 102).frame.contains(far));
    sendMouse(stage, QEvent::MouseButtonRelease, far);
    settle();

    EXPECT_TRUE(delegate.calls.empty());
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
    const QPoint leftBadge = badgeOf(101);
    const QPoint rightBadge = badgeOf(102);
    const auto brandAt = [&](QPoint badge) {
        return colorNear(render(stage, stage.size()).pixelColor(badge), CorvellaPalette::brand().base, 16);
    };
    ASSERT_TRUE(brandAt(leftBadge));

    Motion::setAnimationsEnabled(true);
    std::vector<SlotSnapshot> slots = store->slots();
    std::swap(slots[0], slots[1]);
    store->setSlots(slots);
    settle();
    // The glide's time, stepped here instead of by the clock.
    auto* glide = stage.findChild<SpringAnimation*>();
    ASSERT_NE(glide, nullptr);
    glide->pause();

    glide->setCurrentTime(0);
    EXPECT_TRUE(brandAt(leftBadge)) << "the focused tile jumped to its new cell";
    glide->setCurrentTime(glide->duration() / 10);
    EXPECT_FALSE(brandAt(leftBadge)) << "the focused tile never left";
    EXPECT_FALSE(brandAt(rightBadge)) << "the focused tile jumped to its new cell";
    glide->setCurrentTime(glide->duration());
    EXPECT_TRUE(brandAt(rightBadge)) << "the focused tile never arrived";
}

} // namespace
} // namespace corvella::test
